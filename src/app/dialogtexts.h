#pragma once
#include <QString>

class QDialog;
class QWidget;

// What the document windows put into the three shared dialogs (TbcxwForm, TbctsForm, TceclForm) and the
// answers they read back. Kept in one place so every document window asks in the same words.
namespace dialogs {

// DialogAnswer values. 0 always means the dialog was closed without a choice.
constexpr int kClosed = 0;
// TbcxwForm
constexpr int kSave = 1;
constexpr int kDiscard = 2;
constexpr int kStay = 3;
// TbctsForm
constexpr int kAudited = 1;
constexpr int kPending = 2;
// TceclForm
constexpr int kDebt = 1;
constexpr int kDiscount = 2;

// Questions of TbcxwForm, by what is left unsaved.
inline const QString kUnsavedProducts = QStringLiteral("所选商品还未保存，是否保存？");
inline const QString kUnsavedRecipe = QStringLiteral("所选配料单还未保存，是否保存？");
inline const QString kUnsavedProductionOrder = QStringLiteral("所选生产单还未保存，是否保存？");
inline const QString kUnsavedProducedItems = QStringLiteral("所选产品还未保存，是否保存？");
inline const QString kUnsavedDocument = QStringLiteral("当前单据还未保存，是否保存？");
inline const QString kUnsavedSplit = QStringLiteral("当前拆分单还未保存，是否保存？");
inline const QString kUnsavedBundle = QStringLiteral("当前捆绑单还未保存，是否保存？");

// The wording of TceclForm for one kind of document.
struct DifferenceTexts {
    QString sentence;        // Label1
    QString debtPrefix;      // RadioButton1, before the amount
    QString discountPrefix;  // RadioButton2, before the amount
};
extern const DifferenceTexts kPurchaseDifference;
extern const DifferenceTexts kSaleDifference;

// The difference as the choices show it: four decimals, no grouping, a minus sign when more was paid
// than due ("-50.0000").
QString formatDifference(double difference);
// prefix + formatted difference + "元", e.g. "该单据我方欠款200.0000元".
QString differenceChoice(const QString& prefix, double difference);
// Whether paid and due differ at the precision the dialog shows. Amounts summed from lines carry
// binary rounding noise; that must not raise the question with a difference of "0.0000".
bool amountsDiffer(double due, double paid);

// The callers' steps in one place: put in the texts, preselect, set DialogAnswer to 0, show the
// single instance modally and return its DialogAnswer.
int askUnsavedLines(const QString& question);
int askDocumentState();
int askDifference(const DifferenceTexts& texts, double due, double paid);

// What the three dialogs share: a fixed single border with only the close box, centred on the screen.
void fixDialogFrame(QDialog& dialog);
void centreOnScreen(QWidget& window);

}  // namespace dialogs
