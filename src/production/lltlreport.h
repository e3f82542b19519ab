#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/report.h"

namespace db {
class Connection;
class Dataset;
}
class TVornPreview;

// The two kinds of goods movement printed on the one slip; each print sets the captions of its own kind,
// since the one instance keeps whatever the last caller set.
enum class MovementSlipKind { Requisition, Transfer };

// What the slip shows of one requisition or transfer, working or stored.
struct MovementSlip {
    MovementSlipKind kind = MovementSlipKind::Requisition;
    QString number;
    QString fromWarehouse;   // 领出仓库 / 调出仓库
    QString toWarehouse;     // 领入仓库 / 调入仓库
    QString handler;
    QString date;
    QString operatorName;
    QString remark;
};

// 领料退料单: the A4 slip of a requisition or a transfer. Holds only the layout; callers go through
// PrintMovementSlip.
class TlltlreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TlltlreportForm(QWidget* parent = nullptr);

    report::Report QuickRep1;

    // Title (company name and the kind's title), the kind's three captions and the seven values.
    void FillLabels(const MovementSlip& s);
    // Points the report and its six fields at a line dataset (columns by name).
    void BindLines(const db::Dataset& lines);
};

std::shared_ptr<const report::Document> RenderMovementSlip(const MovementSlip& s, const db::Dataset& lines);
TVornPreview* PrintMovementSlip(const MovementSlip& s, const db::Dataset& lines);
// A stored requisition or transfer by number, with its own stored remark. A number whose header is gone
// previews its lines with the header fields empty.
std::shared_ptr<const report::Document> RenderStoredMovementSlip(MovementSlipKind kind, const QString& number);
TVornPreview* PrintStoredMovementSlip(MovementSlipKind kind, const QString& number);
