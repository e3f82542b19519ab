#pragma once
#include <QDialog>
#include <QStringList>
#include <functional>

#include "db/filter.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Dataset;
}

// The terms of a party query: each text that is not empty after trimming must occur in its column
// (matched literally), all of them together. No text at all matches every row.
db::Filter PartyQueryFilter(const QStringList& columns, const QStringList& texts);

// What the four party query windows share: four fields, each searching one column of the list.
class PartyQueryForm : public QDialog {
    Q_OBJECT
public:
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 取消

    void BitBtn1Click();   // 确定
    void BitBtn2Click();   // 取消
    // The list's "查找": the four fields emptied.
    void ClearFields();

protected:
    PartyQueryForm(const QString& title, QStringList columns, std::function<db::Dataset&()> list, QWidget* parent);

private:
    QStringList columns_;
    std::function<db::Dataset&()> list_;
};
