#pragma once
#include <QDialog>
#include <QString>

#include "data/korvexsDM.h"
#include "data/tradedoc.h"
#include "purchasing/linedialog.h"

class QGroupBox;
class QLabel;
class QPushButton;
namespace dialogs {
struct DifferenceTexts;
}
namespace ui {
class CurrencyEdit;
}

// The pending tab of the purchase receipt and of the sales window: one list of pending documents over
// [单据汇总], the lines of its current row in ADOQ_djmxdjh, and the audit dialog. The two differ in the
// party, the names the list gives the two amounts and the kind that posts; the steps are the same.

// The column names one pending list uses.
struct PendingFields {
    QString party;   // 供货商 / 客户名称
    QString due;     // 应付金额 / 应收金额 (stored in 应付金额)
    QString paid;    // 实付金额 / 实收金额 (stored in 实付金额)
};

inline const QString kConfirmDeletePending = QStringLiteral(
    "说明：\n此处删除单据后并不会使库存及帐务发生变化。\n单据只有在“往来帐务”中进行删除操作，\n"
    "才会使商品库存和相应帐务发生变化！\n\n确定要删除该“待审核”的单据吗？");

// The paid (received) amount after the lines moved by `delta`: it follows the lines but never goes below
// 0, since a negative amount would post as money handed back at the audit.
double PaidAfterLineChange(double paid, double delta);

// The list's filter replaced: rows whose number, party or handler contain the trimmed text, none when empty.
void FilterPendingList(db::Dataset& pending, const QString& text, const PendingFields& f);

// Asks the deletion question, then deletes the current pending document's lines and header in one
// transaction; nothing is reversed (nothing was posted) and the number stays taken. False when declined,
// empty or failed (the error shown).
bool DeletePendingDocument(db::Connection& c, db::Dataset& pending);

// Asks, then removes the current line and lowers both header amounts by its amount (the paid one not
// below 0), in one transaction. False when declined, empty or failed (the error shown).
bool RemovePendingLine(db::Connection& c, db::Dataset& lines, db::Dataset& pending, const PendingFields& f);

// The current line changed to `amount` (from `oldAmount`) by the line dialog, and both header amounts
// moved by the difference (the paid one not below 0), together or not at all; db::Error on failure with
// both datasets back to their stored rows.
// The purchase lines carry no discount rate: `withRate` false leaves 折扣率 alone.
void StorePendingLine(db::Connection& c, db::Dataset& line, db::Dataset& pending, const PendingFields& f,
                      const LineDialog::Values& v, bool withRate, double oldAmount);

// Turns the pending document into an audited one and posts it as `kind` with cash dated `day`, in one
// transaction. The state changes only while it is still pending, so a document never posts twice; a
// missing party or product refuses the whole audit (db::Error) and leaves it pending.
void AuditPendingDocument(db::Connection& c, TradeKind kind, const QString& number, double paid, double debt,
                          double discount, const QString& day);

// What one audit dialog shows and posts.
struct PendingAuditSetup {
    const char* objectName = "";
    PendingFields fields;
    QString partyCaption;                              // "供 货 商：" / "客户名称："
    QString dueCaption;                                // "应付金额：" / "应收金额："
    QString paidCaption;                               // "实付金额：" / "实收金额："
    db::Dataset TkorvexsDMForm::* pending = nullptr;   // the owner's pending list
    TradeKind kind = TradeKind::PurchaseReceipt;
    const dialogs::DifferenceTexts* difference = nullptr;
};

// 单据审核确认: audits the owner's current pending document. The difference between due and paid is
// settled through TceclForm (closed: the dialog stays open), then AuditPendingDocument dated today, the
// owner's list reopened with its filter and "单据审核完成！".
class PendingAuditDialog : public QDialog {
    Q_OBJECT
public:
    explicit PendingAuditDialog(PendingAuditSetup setup, QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;   // 待审核单据信息
    QLabel* Label11 = nullptr;        // 单据编号
    QLabel* Label12 = nullptr;        // the party
    QLabel* Label13 = nullptr;        // 开单日期
    QLabel* Label14 = nullptr;        // 仓库名称
    QLabel* Label15 = nullptr;        // 经 办 人
    QLabel* Label16 = nullptr;        // 操 作 员
    QLabel* Label17 = nullptr;        // 原始单号
    QLabel* Label18 = nullptr;        // 备    注
    QLabel* Label19 = nullptr;        // the amount due "…元"
    ui::CurrencyEdit* CurrencyEdit1 = nullptr;   // the amount paid or received
    QPushButton* BitBtn1 = nullptr;   // 审核通过
    QPushButton* BitBtn2 = nullptr;   // 取消

    // Filled from the pending list's current row and shown; nothing happens when the list is closed or empty.
    void OpenAudit();

    void BitBtn1Click();   // 审核通过
    void BitBtn2Click();   // 取消

protected:
    // The owner's list read again after an audit or a refused one.
    virtual void reopenList() = 0;

private:
    PendingAuditSetup setup_;
    double due_ = 0;
};
