/*
 * Plays the operator from queues the test fills beforehand, and records every message, modal
 * dialog and file request. The constructor installs the object and the destructor verifies the
 * script and restores the previous Ui, so nested instances must go in reverse order of creation. A
 * message is matched against the expectations first, then a question may take a queued answer, and
 * failing both it gets the answer that changes nothing. Failures are reported with ADD_FAILURE,
 * which does not stop the test, so each method still returns a usable value.
 */
#include "harness/scriptedui.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

std::string s(const QString& q) {
    return q.toStdString();
}

std::string describe(const ui::Message& m) {
    return "\"" + s(m.text) + "\" (title \"" + s(m.title) + "\", icon " + toString(m.icon) + ", buttons " +
           toString(m.buttons) + ")";
}

bool isQuestion(const ui::Message& m) {
    return m.buttons != ui::Buttons::Ok;
}

// The answer that changes nothing, given to a message the script did not cover.
ui::Answer cautious(ui::Buttons b) {
    switch (b) {
    case ui::Buttons::Ok: return ui::Answer::Ok;
    case ui::Buttons::YesNo: return ui::Answer::No;
    case ui::Buttons::OkCancel:
    // Both sets have a Cancel button, so they share the return after the switch.
    case ui::Buttons::YesNoCancel: break;
    }
    return ui::Answer::Cancel;
}

// Catches a script that presses a button the message does not show, such as Yes on an OkCancel
// message.
bool offers(ui::Buttons b, ui::Answer a) {
    switch (b) {
    case ui::Buttons::Ok: return a == ui::Answer::Ok;
    case ui::Buttons::OkCancel: return a == ui::Answer::Ok || a == ui::Answer::Cancel;
    case ui::Buttons::YesNo: return a == ui::Answer::Yes || a == ui::Answer::No;
    case ui::Buttons::YesNoCancel: return a != ui::Answer::Ok;
    }
    return false;
}

}  // namespace

const char* toString(ui::Icon icon) {
    switch (icon) {
    case ui::Icon::None: return "None";
    case ui::Icon::Information: return "Information";
    case ui::Icon::Warning: return "Warning";
    case ui::Icon::Error: return "Error";
    case ui::Icon::Question: return "Question";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

const char* toString(ui::Buttons buttons) {
    switch (buttons) {
    case ui::Buttons::Ok: return "Ok";
    case ui::Buttons::OkCancel: return "OkCancel";
    case ui::Buttons::YesNo: return "YesNo";
    case ui::Buttons::YesNoCancel: return "YesNoCancel";
    }
    return "?";
}

const char* toString(ui::Answer answer) {
    switch (answer) {
    case ui::Answer::Ok: return "Ok";
    case ui::Answer::Cancel: return "Cancel";
    case ui::Answer::Yes: return "Yes";
    case ui::Answer::No: return "No";
    }
    return "?";
}

ScriptedUi::ScriptedUi() : previous_(ui::installedUi()) {
    // Installed without ownership: the test owns this object and uninstalls it on destruction.
    ui::install(std::shared_ptr<ui::Ui>(this, [](ui::Ui*) {}));
}

// Unused script entries are reported before the previous Ui takes over again.
ScriptedUi::~ScriptedUi() {
    verify();
    ui::install(previous_);
}

// The setters fill in the stored expectation through this reference. verify() empties the list, so
// a reference must not be used after it.
ScriptedUi::Expectation& ScriptedUi::expectMessage(const QString& text) {
    Expectation& e = expected_.emplace_back();
    e.text_ = text;
    return e;
}

ScriptedUi::Expectation& ScriptedUi::expectMessageContaining(const QString& part) {
    Expectation& e = expectMessage(part);
    e.containing_ = true;
    return e;
}

void ScriptedUi::answerNext(ui::Answer a) {
    answers_.push_back(a);
}

QStringList ScriptedUi::texts() const {
    QStringList out;
    for (const auto& m : messages_) out << m.text;
    return out;
}

// Forgets only what was shown; expectations, answers and handlers still wait.
void ScriptedUi::clearRecord() {
    messages_.clear();
    modals_.clear();
    fileRequests_.clear();
}

// The lists are emptied after reporting, so the destructor does not report again what an earlier
// call already did.
void ScriptedUi::verify() {
    for (const auto& e : expected_)
        if (!e.used_) ADD_FAILURE() << "expected message never shown: \"" << s(e.text_) << "\"";
    for (auto a : answers_) ADD_FAILURE() << "scripted answer " << toString(a) << " never used: no question came";
    for (const auto& h : handlers_) ADD_FAILURE() << "modal handler for " << h.typeName << " never used";
    for (const auto& p : openAnswers_) ADD_FAILURE() << "open-file answer \"" << s(p) << "\" never used";
    for (const auto& p : saveAnswers_) ADD_FAILURE() << "save-file answer \"" << s(p) << "\" never used";
    for (const auto& p : folderAnswers_) ADD_FAILURE() << "folder answer \"" << s(p) << "\" never used";
    expected_.clear();
    answers_.clear();
    handlers_.clear();
    openAnswers_.clear();
    saveAnswers_.clear();
    folderAnswers_.clear();
}

ui::Answer ScriptedUi::message(const ui::Message& m) {
    // Recorded before matching, so unexpected messages also appear in texts().
    messages_.push_back(m);

    Expectation* match = nullptr;
    // The first unused match wins, in the order given. If a containing "保存" is expected before an
    // exact "保存成功", the message "保存成功" uses up the first and leaves the second waiting.
    for (auto& e : expected_) {
        if (e.used_) continue;
        if (e.containing_ ? m.text.contains(e.text_) : m.text == e.text_) {
            match = &e;
            break;
        }
    }

    std::optional<ui::Answer> answer;
    if (match) {
        // Marked used even when icon, title or buttons differ, so one wrong message is not
        // reported a second time as never shown.
        match->used_ = true;
        if (match->icon_ && *match->icon_ != m.icon)
            ADD_FAILURE() << "message " << describe(m) << ": expected icon " << toString(*match->icon_);
        if (match->title_ && *match->title_ != m.title)
            ADD_FAILURE() << "message " << describe(m) << ": expected title \"" << s(*match->title_) << "\"";
        if (match->buttons_ && *match->buttons_ != m.buttons)
            ADD_FAILURE() << "message " << describe(m) << ": expected buttons " << toString(*match->buttons_);
        answer = match->answer_;
    }
    // An expectation's own answer goes before the queue, and a message with only an OK button
    // takes nothing from the queue.
    if (!answer && isQuestion(m) && !answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    // A matched OK message without an answer passes quietly here and returns Ok. A matched
    // question without one fails even when other messages are allowed.
    if (!answer) {
        if (isQuestion(m) && match)
            ADD_FAILURE() << "question " << describe(m) << " has no scripted answer";
        else if (!match && !allowOthers_)
            ADD_FAILURE() << "unexpected message " << describe(m);
        return cautious(m.buttons);
    }
    if (!offers(m.buttons, *answer)) {
        ADD_FAILURE() << "scripted answer " << toString(*answer) << " is not a button of " << describe(m);
        return cautious(m.buttons);
    }
    return *answer;
}

int ScriptedUi::modal(QDialog* dialog) {
    // The names are copied now because the handler may delete the dialog.
    ShownModal shown;
    shown.className = QString::fromLatin1(dialog->metaObject()->className());
    shown.objectName = dialog->objectName();
    shown.title = dialog->windowTitle();

    // Takes the first handler whose type fits, so handlers for other dialogs stay queued.
    auto it = handlers_.begin();
    while (it != handlers_.end() && !it->accepts(dialog)) ++it;
    if (it == handlers_.end()) {
        ADD_FAILURE() << "unexpected modal dialog " << s(shown.className) << " \"" << s(shown.title) << "\"";
        shown.result = QDialog::Rejected;
        modals_.push_back(shown);
        return QDialog::Rejected;
    }
    // The handler leaves the queue before it runs: it may open another modal or add handlers,
    // which would search or change the same deque.
    auto run = std::move(it->run);
    handlers_.erase(it);

    // As exec() does: result cleared, dialog shown; the result is caught even if the dialog deletes itself.
    QPointer<QDialog> guard(dialog);
    int result = QDialog::Rejected;
    // This catches the result for a dialog that is gone by the time the handler returns.
    auto connection = QObject::connect(dialog, &QDialog::finished, [&result](int r) { result = r; });
    dialog->setResult(0);
    dialog->show();
    run(dialog);
    if (guard && guard->isVisible()) guard->reject();
    if (guard) {
        // The lambda refers to a local variable, so a dialog that outlives this call must not keep
        // the connection.
        QObject::disconnect(connection);
        // A dialog that was only hidden, without accept, reject or done, still holds the 0 set
        // above, which equals Rejected.
        result = guard->result();
    }
    shown.result = result;
    // Added after the handler has run, so a nested modal comes before its outer one in modals().
    modals_.push_back(shown);
    return result;
}

// The request is recorded even when no answer is left; the empty path returned then reads as a
// cancelled dialog.
QString ScriptedUi::takeFileAnswer(std::deque<QString>& answers, FileRequest request, const char* what) {
    fileRequests_.push_back(request);
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected " << what << " dialog \"" << s(request.caption) << "\"";
        return {};
    }
    QString path = answers.front();
    answers.pop_front();
    return path;
}

QString ScriptedUi::openFile(const QString& caption, const QString& folder, const QString& filter) {
    return takeFileAnswer(openAnswers_, {FileRequest::Open, caption, folder, filter}, "open-file");
}

QString ScriptedUi::saveFile(const QString& caption, const QString& folder, const QString& filter) {
    return takeFileAnswer(saveAnswers_, {FileRequest::Save, caption, folder, filter}, "save-file");
}

QString ScriptedUi::folder(const QString& caption, const QString& start) {
    // A folder chooser has no filter, so that field stays empty, and the start folder is recorded
    // as the request's folder.
    return takeFileAnswer(folderAnswers_, {FileRequest::Folder, caption, start, {}}, "folder");
}
