#pragma once
#include <QDialog>
#include <QSize>
#include <QString>
#include <QStringList>

#include "ui/handback.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidgetItem;

namespace db {
class Connection;
class Dataset;
}
namespace ui {
class CategoryTree;
class CurrencyEdit;
}  // namespace ui

// Caller codes of the product edit window.
enum ProductEditCaller : int {
    kProductListCaller = 1,        // the product list: refreshed after the save
    kPurchaseAddItemsCaller = 2,   // the purchase add-items window: the line dialog opens on the product
    kPurchaseReceiptCaller = 3,    // the purchase receipt window: likewise
    kBillOfMaterialsCaller = 4,    // the bill-of-materials window: refreshed after the save
};

// The product just saved, as the window hands it back to the caller that opened it.
struct SavedProduct {
    QString code;
    QString name;
    QString model;
    QString unit;
    QString manufacturer;
    QString colour;
    QString stockText;        // the opening-quantity field's text ("0" unless opening stock was set)
    QString remark;
    double purchasePrice = 0;  // the preset purchase price
    bool isNew = false;
};

// Targets of the hand-back after a save, by caller code. The purchase windows register codes 2 and 3 (the
// target shows the purchase line dialog; the edit window closes after it returns), the bill of materials
// code 4. Code 1 (the product list) is the window's own. A code without a target just closes the window.
ui::HandBack<const SavedProduct&>& ProductEditTargets();

// 商品信息设置: creates a product or changes one. One instance, reused; every opening sets all fields again.
class TspxxszsForm : public QDialog {
    Q_OBJECT
public:
    explicit TspxxszsForm(QWidget* parent = nullptr);

    int IsNew = 0;                   // 1 new product, 0 existing
    int ProductEditCallerCode = 0;   // ProductEditCaller
    int CategoryId = -1;             // 编号 of the chosen category; -1 while none is chosen
    QString PhotoPath;               // full path of the picture file; empty for none

    // 商品信息
    QLineEdit* Edit1 = nullptr;          // category name, read-only
    QPushButton* SpeedButton5 = nullptr; // opens the category chooser
    QLineEdit* Edit2 = nullptr;          // 商品编号
    QLineEdit* Edit3 = nullptr;          // 商品名称
    QComboBox* ComboBox2 = nullptr;      // 规格型号, list or free text
    QPushButton* SpeedButton1 = nullptr; // basic list of 规格型号
    QComboBox* ComboBox3 = nullptr;      // 单位, list only
    QPushButton* SpeedButton2 = nullptr; // basic list of units
    QComboBox* ComboBox4 = nullptr;      // 颜色, list only
    QPushButton* SpeedButton3 = nullptr; // basic list of colours
    QLineEdit* Edit4 = nullptr;          // 库存下限
    ui::CurrencyEdit* CurrencyEdit1 = nullptr;   // 预设进价
    ui::CurrencyEdit* CurrencyEdit2 = nullptr;   // 预设售价
    QPushButton* SpeedButton4 = nullptr;         // 设置商品售价
    QLineEdit* Edit5 = nullptr;          // 生产厂商
    QLineEdit* Edit6 = nullptr;          // 备注
    ui::CurrencyEdit* CurrencyEdit4 = nullptr;   // 销售提成
    QComboBox* ComboBox1 = nullptr;      // 商品类型
    QPushButton* SpeedButton6 = nullptr; // 商品图片 / 隐藏图片
    QFrame* Panel2 = nullptr;            // the picture panel
    QLabel* Image1 = nullptr;
    QMenu* PopupMenu1 = nullptr;         // 选择图片, 放大图片, 清理图片

    // 期初设定, for a new product from the product list only
    QGroupBox* GroupBox2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLineEdit* Edit7 = nullptr;                  // 期初库存
    ui::CurrencyEdit* CurrencyEdit3 = nullptr;   // 成本价
    QComboBox* ComboBox5 = nullptr;              // 存放仓库

    QPushButton* BitBtn1 = nullptr;      // 确定
    QPushButton* BitBtn2 = nullptr;      // 取消

    // The category chooser
    QFrame* Panel1 = nullptr;
    ui::CategoryTree* TreeView1 = nullptr;
    QPushButton* BitBtn3 = nullptr;      // 确定
    QPushButton* BitBtn4 = nullptr;      // 取消 (also Esc)

    // The openers' preparation; both show the window modally.
    void OpenForNewProduct(int callerCode);
    // `row`'s current row is the product (the product list's grid row, or a row read by code).
    void OpenForExistingProduct(const db::Dataset& row, int callerCode);

    void BitBtn1Click();                 // save
    void BitBtn2Click();   // 取消
    // Every way of leaving without a save: the price rows made for a product never saved go too.
    void reject() override;
    void SpeedButton1Click();   // ... (设置规格型号)
    void SpeedButton2Click();   // ... (设置商品单位)
    void SpeedButton3Click();   // ... (设置商品颜色)
    void SpeedButton4Click();   // ... (设置商品售价)
    void SpeedButton5Click();   // ... (选择所属类别)
    void BitBtn3Click();   // 确定
    void BitBtn4Click();   // 取消
    void TreeView1DblClick(QTreeWidgetItem* node);   // the category chooser: a category without sub-categories
    void CheckBox1Click();   // 期初设定
    void SpeedButton6Click();   // 商品图片 / 隐藏图片
    void ChoosePictureClick();   // 选择图片
    void EnlargePictureClick();   // 放大图片
    void ClearPictureClick();   // 清理图片
    void Image1DblClick();   // the picture: enlarged, or one chosen

    // Refills one of the three list boxes from its table; `chosen` is selected when `select`, otherwise
    // the value the box held stays (listed or not, so a stored value is never dropped by a refill).
    void RefillListBox(int listKind, const QString& chosen, bool select);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Fields;
    QString openedCode_;   // the existing product's code as stored: its change is written to that row
    // Codes the price button gave five price rows while no product had them: they are the entry's, kept
    // only for the code saved.
    QStringList draftPriceCodes_;
    void discardDraftPrices(db::Connection& c, const QString& kept);
    void fillListBoxes();
    void prepareCommon(int callerCode);
    // The chooser and the picture panel widen the window while they show; with both hidden it is back at
    // the size it opened with.
    QSize ownSize_;
    void showSidePanel(QFrame* panel);
    void hideSidePanel(QFrame* panel);
    void fitSidePanels();
    void showPicture();
    bool pictureFileReadable() const;
    bool readFields(Fields& out);
};

// The product list's "增加" and "修改".
void OpenForNewProduct(int callerCode);
void OpenForExistingProduct(const db::Dataset& row, int callerCode);
