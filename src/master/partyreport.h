#pragma once
#include <QStringList>
#include <QWidget>
#include <vector>

#include "report/report.h"

namespace db {
class Dataset;
}

// What the four party list printouts share: A4 portrait, the title with the print time, a row of column
// headings and one framed line per row of the list's dataset, as the list shows it.
class PartyReportForm : public QWidget {
    Q_OBJECT
public:
    report::Report QuickRep1;

    // Labels the list window fills before the preview.
    static inline const QString kPrintTimeLabel = QStringLiteral("QRLabelPrintTime");
    static inline const QString kRecordCountLabel = QStringLiteral("QRLabelRecordCount");   // not on every report

    bool hasRecordCount() const { return QuickRep1.hasItem(kRecordCountLabel); }

protected:
    struct Column {
        QString heading;
        QString field;
        double widthMm;
        bool money = false;
    };
    PartyReportForm(const QString& title, const std::vector<Column>& columns, bool withRecordCount,
                    QWidget* parent);
};
