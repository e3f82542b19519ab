#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
namespace db {
class Dataset;
}
namespace ui {
class DataGrid;
class DateEdit;
}  // namespace ui

// The five queries of one document type of a stock-document query tab, and what tells them apart.
struct PeriodQueryType {
    QString name;               // the type list's item ("商品报损"); unused with a single type
    QString periodCaption;      // Label10 ("报损时间：")
    QString numberColumn;       // the document number in every view ("报损单号")
    QString numberParam;        // of the lines query ("bsdh")
    db::Dataset* documents;     // time1, time2: documents of the period
    db::Dataset* lines;         // numberParam: lines of one document
    db::Dataset* totals;        // time1, time2: quantities by product
    db::Dataset* productDocuments;   // time1, time2, spbh: documents holding one product
    db::Dataset* allLines;      // time1, time2: every line of the period
};

// A stock-document query tab: a period, an optional document type, three views ("单据表" the documents
// with the lines of the clicked one, "汇总表" quantities by product with the documents of the clicked
// product, "明细表" every line) and a re-print of the current document of the chosen view, which the
// window does by number (Print).
//
// The views open empty; the lower grids follow clicks with the period of the last "查询", so dates typed
// since do not mix two periods on one page.
class StockPeriodQuery : public QWidget {
    Q_OBJECT
public:
    explicit StockPeriodQuery(QWidget* parent = nullptr);

    // One type hides the type list; several fill it in order. Widths per grid (DBGrid2 … DBGrid6), by
    // position; a negative width hides the column.
    void setTypes(std::vector<PeriodQueryType> types);
    void setColumnWidths(int grid, std::vector<int> widths);
    // The re-print of a stored document of the current type.
    std::function<void(const QString& number)> Print;

    QPushButton* SpeedButton3 = nullptr;   // 查看单据
    QPushButton* SpeedButton4 = nullptr;   // 退出 (the window connects it)
    QLabel* Label10 = nullptr;             // period caption
    ui::DateEdit* DateEdit2 = nullptr;
    ui::DateEdit* DateEdit3 = nullptr;
    QLabel* Label7 = nullptr;              // 单据类型：
    QComboBox* ComboBox4 = nullptr;
    QPushButton* BitBtn2 = nullptr;        // 查询
    QRadioButton* RadioButton1 = nullptr;  // 单据表
    QRadioButton* RadioButton2 = nullptr;  // 汇总表
    QRadioButton* RadioButton3 = nullptr;  // 明细表
    QStackedWidget* PageControl2 = nullptr;
    ui::DataGrid* DBGrid2 = nullptr;       // documents
    QLabel* Label9 = nullptr;              // the clicked document's number
    ui::DataGrid* DBGrid3 = nullptr;       // its lines
    ui::DataGrid* DBGrid4 = nullptr;       // quantities by product
    QLabel* Label13 = nullptr;             // the caption before it; the window may name its lines otherwise
    QLabel* Label15 = nullptr;             // the clicked product's name
    ui::DataGrid* DBGrid5 = nullptr;       // documents of that product
    ui::DataGrid* DBGrid6 = nullptr;       // every line

    int typeIndex() const;
    const PeriodQueryType& type() const;

    // The start state of every opening: first type, today − 30 days to today, 单据表, empty views.
    void Reset();
    // Closes the view queries of every type.
    void CloseDatasets();

    void ComboBox4Change();   // 单据类型
    void BitBtn2Click();   // 查询
    void DBGrid2CellClick();
    void DBGrid4CellClick();
    void SpeedButton3Click();   // 查看单据
    // The re-print from one view's query (0 单据表, 1 汇总表, 2 明细表), as the double clicks do.
    void PrintFrom(int view);
    void RadioButtonClick(int view);

private:
    void ShowLines(const QString& number);
    void ShowProductDocuments(const QString& code);
    void OpenPeriod(db::Dataset& ds);
    void Bind(ui::DataGrid* grid, db::Dataset* ds);

    std::vector<PeriodQueryType> types_;
    std::vector<std::vector<int>> widths_ = std::vector<std::vector<int>>(5);
    QString time1_, time2_;   // the period of the last 查询
};
