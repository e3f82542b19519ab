#pragma once
#include <QColor>
#include <QString>
#include <vector>

#include "db/filter.h"
#include "ui/datagrid.h"

// The kind colouring of the document lists: odd rows (1st, 3rd … as the list is sorted and filtered)
// take the colour of their kind, even rows are white; the selected row is the grid's own green, and
// every cell keeps the grid's orange lines.
//
//   DBGrid1->setColourRule(PaintRowByDocType(DocTypeColouring::SupplierAccounts));
struct DocTypeColouring {
    QString window;   // who paints with it
    QString kindColumn;
    QString firstKind;
    QString secondKind;
    // Where the kind column can hold a payment's method, the rows of the payment number family are never
    // of the first or second kind, whatever the method is called. Empty where no payment is listed.
    QString numberColumn;
    QString paymentPrefix;

    // Whether the visible row (0-based) is of the payment family.
    bool isPaymentRow(const db::Dataset& rows, int row) const;
    // The same rows as a filter; empty where no payment is listed.
    db::Filter paymentRows() const;

    // The four users.
    static const DocTypeColouring SupplierAccounts;
    static const DocTypeColouring CustomerAccounts;
    static const DocTypeColouring SalespersonSales;
    static const DocTypeColouring SalespersonPurchases;
    static const std::vector<DocTypeColouring>& all();
};

inline const QColor kFirstKindColour{201, 208, 232};
inline const QColor kSecondKindColour{211, 232, 207};
inline const QColor kOtherKindColour{226, 226, 226};

// The background of one visible row (0-based) of `rows`.
QColor DocTypeBackground(const DocTypeColouring& kinds, const db::Dataset& rows, int row);

// The rule a grid paints its rows with.
ui::ColourRule PaintRowByDocType(const DocTypeColouring& kinds);
