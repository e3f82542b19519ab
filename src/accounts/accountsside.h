#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "accounts/paintrowbydoctype.h"
#include "data/numbering.h"
#include "data/posting.h"
#include "db/filter.h"

namespace db {
class Dataset;
}
namespace report {
struct Document;
}

// Everything that differs between the supplier and the customer accounts window; the window itself is
// built once (accounts/accountswindow.h).
struct AccountsSide {
    PartyKind party;
    int paymentSide;                   // TwffkForm::PaymentSide
    QString accountsRight;             // 供货商往来帐务 / 客户往来帐务
    QString statisticsRight;           // 供货商统计 / 客户销售统计
    QString accountsCaption;           // 往来帐务（供货商）
    QString statisticsCaption;         // 供应商供货统计
    QString allParties;                // 全部供货商
    std::array<QString, 4> tabCaptions;
    QString partyCaption;              // "供货商名称："
    QString payCaption;                // 我方付款 / 我方收款
    QString partyColumn;               // the list's party column
    QString partyTable, partyNameColumn, balanceColumn;
    DocumentFamily paymentFamily;      // GF / KF
    QString listSelect;                // the document list up to its where
    QString listWhere;                 // the selection with :time1 and :time2
    std::vector<int> listWidths;       // every list column but the hidden 仓库名称
    QStringList lineColumns;           // the lines grid's shown columns, in order
    std::vector<int> lineWidths;
    DocTypeColouring colouring;
    QString firstFilterEntry;          // 进货单 / 销售单
    QString thirdFilterEntry;          // 付款单 / 收款单
    std::array<int, 4> pickerCodes;    // tabs 1 to 4
    // The controls' own names per tab (the two windows number them differently).
    std::array<const char*, 4> partyEditNames;
    std::array<const char*, 4> fromDateNames;
    std::array<const char*, 4> toDateNames;
    std::array<const char*, 4> pickerButtonNames;
    std::array<QString, 4> reportColumns;   // the list report's date, party, number and kind fields
    // ---- the statistics tabs (2 and 3) and the account summary (4)
    std::array<const char*, 5> statisticsGridNames;   // summary and flow of tabs 2 and 3, then tab 4
    bool productLines = false;                         // the customer's summary shows its product's lines
    struct StatisticsView {
        std::function<db::Dataset&()> rows;
        QString partyColumn;          // what the party text narrows
        std::vector<int> widths;
        QString printTitle;
        // The view's printout (title, heading, rows).
        std::function<std::shared_ptr<const report::Document>(const QString&, const QString&, const db::Dataset&)>
            render;
    };
    std::array<StatisticsView, 4> statisticsViews;     // tab 2 summary, flow; tab 3 summary, flow
    QString choosePartyText;                           // 请选择供货商名称！
    std::array<QString, 2> advancedCaptions;           // 供货情况高级查询, 退货情况高级查询
    QString accountsPrintTitle;                        // 供货商财务表
    std::function<std::shared_ptr<const report::Document>(const QString&, const QString&, const db::Dataset&)>
        renderAccounts;                                // 供货商财务表 on TghscwreportForm
    std::function<db::Dataset&()> list;
    std::function<std::shared_ptr<const report::Document>(const QString& title, const QString& heading,
                                                          const std::array<QString, 4>& columns,
                                                          const db::Dataset& rows)> renderList;
    std::function<void(int code)> openPicker;

    static const AccountsSide& Supplier();
    static const AccountsSide& Customer();

    // The list's statement for the sort choice; 单据号 orders documents of one key.
    QString listSql(bool byKind) const;
    // The filter of a "单据过滤" entry (0 所有单据 … 5 优惠单据查询).
    db::Filter filterEntry(int entry) const;
    QStringList filterEntries() const;
    // The printout's title for the party text of tab 1.
    QString listTitle(const QString& partyText) const;
    // Whether the party text means every party ("全部…" or empty, blanks around it ignored).
    bool meansAll(const QString& partyText) const;
};
