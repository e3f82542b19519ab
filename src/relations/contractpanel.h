#pragma once
#include <QWidget>

#include "relations/relationbook.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace db {
class Dataset;
}

// The contract panel of the management windows' contract tab and of the contract window: it holds either
// the stored contract it last loaded (IsNew 0, that key remembered) or a new one (IsNew 1).
class ContractPanel : public QWidget {
    Q_OBJECT
public:
    explicit ContractPanel(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;            // 合同内容
    QPlainTextEdit* Memo1 = nullptr;     // the content
    QLineEdit* Edit1 = nullptr;          // 合同名称
    QLabel* PartyLabel = nullptr;        // 供 货 商： / 客户名称：
    QLineEdit* Edit2 = nullptr;          // the party
    QPushButton* SpeedButton6 = nullptr; // the party picker (the contract window only)
    QLabel* Label4 = nullptr;            // 经 办 人：
    QComboBox* ComboBox1 = nullptr;      // the handler, chosen from the employees
    QPushButton* BitBtn1 = nullptr;      // 保存

    int IsNew = 0;
    qint64 ShownId = 0;

    // Whether loading a contract writes its party into the party field (the contract window's P).
    void setLoadsParty(bool on) { loadsParty_ = on; }
    // Content, name and handler emptied (the party too when `withParty`), IsNew 1.
    void Empty(bool withParty);
    // The row of `list` under its cursor read from the side's table into the panel: IsNew 0, key kept.
    void Load(const RelationsSide& side, const db::Dataset& list);
    // Empty, then the current row of `list` loaded when the list is open and has rows.
    void FollowList(const RelationsSide& side, const db::Dataset& list, bool withParty);
    // What the fields hold, trimmed.
    relationbook::Contract Entry() const;
    // Inserts (IsNew 1) or changes the shown contract (IsNew 0), with the given party for a new one.
    void Store(const RelationsSide& side, const QString& party);

private:
    bool loadsParty_ = false;
};
