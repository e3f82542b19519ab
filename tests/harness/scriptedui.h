#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/seams.h"

// The operator of a window test. Make one per test (a local or a fixture member): it installs itself as
// the program's ui::Ui and, when destroyed, puts back whatever was installed before.
//
//   ScriptedUi ui;
//   ui.expectMessage("数据保存成功！");                                // must appear (any icon and title)
//   ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Cancel).icon(ui::Icon::Question);
//   ui.answerNext(ui::Answer::Ok);                                      // the next question, whatever its text
//   ui.onModal<TbctsForm>([](TbctsForm& f) { f.RadioButton2->setChecked(true); f.BitBtn1->click(); });
//   ui.nextOpenFile("/tmp/x.xls");                                      // "" answers as a cancelled dialog
//   form.BitBtn3Click();
//   EXPECT_EQ(ui.texts(), QStringList{"数据保存成功！"});
//
// Whatever the script does not cover fails the test (ADD_FAILURE): a message no expectation matches (a
// question with no answer), a modal dialog without a handler, a file or folder dialog without an
// answer. Expectations, answers and handlers still unused at verify() or destruction fail it too.
//
// A modal handler runs while the dialog is shown (show() has run, so its show handlers have); it may fill
// controls, click buttons and show further messages or modals, and should close the dialog with accept,
// reject or done. A dialog it leaves open is rejected. No event loop runs meanwhile: a handler that needs
// timers must spin one itself (QTest::qWait).
class ScriptedUi : public ui::Ui {
public:
    // One expected message; the setters add checks and the answer.
    class Expectation {
    public:
        Expectation& icon(ui::Icon i) { icon_ = i; return *this; }
        Expectation& title(const QString& t) { title_ = t; return *this; }
        Expectation& buttons(ui::Buttons b) { buttons_ = b; return *this; }
        Expectation& answer(ui::Answer a) { answer_ = a; return *this; }

    private:
        friend class ScriptedUi;
        QString text_;
        bool containing_ = false;
        std::optional<ui::Icon> icon_;
        std::optional<QString> title_;
        std::optional<ui::Buttons> buttons_;
        std::optional<ui::Answer> answer_;
        bool used_ = false;
    };

    struct ShownModal {
        QString className;
        QString objectName;
        QString title;
        int result = 0;
    };

    struct FileRequest {
        enum Kind { Open, Save, Folder } kind = Open;
        QString caption;
        QString folder;
        QString filter;
    };

    ScriptedUi();
    ~ScriptedUi() override;
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    // A message with exactly this text must appear, once per call.
    Expectation& expectMessage(const QString& text);
    // A message whose text contains this part must appear (texts that carry an engine's error).
    Expectation& expectMessageContaining(const QString& part);
    // The answer to the next question (a message with more than an OK button) that no expectation answers.
    void answerNext(ui::Answer a);
    // Messages nobody expected are recorded but no longer fail the test.
    void allowOtherMessages(bool allow = true) { allowOthers_ = allow; }

    // The next modal dialog of type D (or derived) runs this handler. Handlers are taken in the order
    // given, each by the first dialog of its type.
    template <class D, class F>
    void onModal(F&& handler) {
        Handler h;
        h.typeName = typeid(D).name();
        h.accepts = [](QDialog* d) { return dynamic_cast<D*>(d) != nullptr; };
        h.run = [fn = std::function<void(D&)>(std::forward<F>(handler))](QDialog* d) {
            fn(*dynamic_cast<D*>(d));
        };
        handlers_.push_back(std::move(h));
    }

    // Answers of the file and folder choosers, in order; an empty path is a cancelled dialog.
    void nextOpenFile(const QString& path) { openAnswers_.push_back(path); }
    void nextSaveFile(const QString& path) { saveAnswers_.push_back(path); }
    void nextFolder(const QString& path) { folderAnswers_.push_back(path); }

    // What was shown so far.
    const std::vector<ui::Message>& messages() const { return messages_; }
    QStringList texts() const;
    const std::vector<ShownModal>& modals() const { return modals_; }
    const std::vector<FileRequest>& fileRequests() const { return fileRequests_; }
    void clearRecord();

    // Fails the test for every expectation, answer or handler not used yet, then forgets them.
    void verify();

    // ui::Ui
    ui::Answer message(const ui::Message& m) override;
    int modal(QDialog* dialog) override;
    QString openFile(const QString& caption, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& caption, const QString& folder, const QString& filter) override;
    QString folder(const QString& caption, const QString& folder) override;

private:
    struct Handler {
        const char* typeName = "";
        std::function<bool(QDialog*)> accepts;
        std::function<void(QDialog*)> run;
    };
    QString takeFileAnswer(std::deque<QString>& answers, FileRequest request, const char* what);

    std::shared_ptr<ui::Ui> previous_;
    std::deque<Expectation> expected_;   // deque: references handed out stay valid
    std::deque<ui::Answer> answers_;
    std::deque<Handler> handlers_;
    std::deque<QString> openAnswers_, saveAnswers_, folderAnswers_;
    bool allowOthers_ = false;

    std::vector<ui::Message> messages_;
    std::vector<ShownModal> modals_;
    std::vector<FileRequest> fileRequests_;
};

// Readable names in failure output.
const char* toString(ui::Icon icon);
const char* toString(ui::Buttons buttons);
const char* toString(ui::Answer answer);
