#pragma once
#include <QDialog>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "statistics/salespersonstats.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// What sets the two find dialogs apart: captions, the type list and the party picker.
struct SalespersonFindSetup {
    QString partyCaption, warehouseCaption, personCaption, typeCaption;
    QStringList types;                      // 所有单据 and the three kinds
    QString okCaption;                      // "查询" / "确定"
    QSize size;                             // fixed when given
    std::function<void()> openPartyPicker;  // the picker writing into Edit1
};

// The find dialog of a salesperson statistics window: a party text, a warehouse, a salesperson and a
// document type, Enter as Tab. It queries nothing: its choices go back to the window, which narrows its
// open lists with them.
class SalespersonFindForm : public QDialog {
    Q_OBJECT
public:
    SalespersonFindForm(const SalespersonFindSetup& setup, QWidget* parent);

    QLineEdit* Edit1 = nullptr;         // the party
    QPushButton* SpeedButton9 = nullptr;   // the party picker
    QComboBox* ComboBox1 = nullptr;     // 所有仓库 and every warehouse
    QComboBox* ComboBox2 = nullptr;     // 所有业务员 and every employee
    QComboBox* ComboBox3 = nullptr;     // the document types, filled once
    QPushButton* BitBtn1 = nullptr;     // 查询 / 确定
    QPushButton* BitBtn2 = nullptr;     // 取消

    // Lists refilled, first entries chosen, party emptied, shown modally: the choices on BitBtn1,
    // nothing on 取消 or the close box. Throws db::Error when the lists cannot be read.
    std::optional<SalespersonFindTerms> RunFind();
    // The choices as they stand.
    SalespersonFindTerms Terms() const;

    void SpeedButton9Click();

private:
    SalespersonFindSetup setup_;
};
