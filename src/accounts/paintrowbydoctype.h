#pragma once
#include <QColor>
#include <QString>
#include <vector>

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
