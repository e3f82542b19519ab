#pragma once
#include <QString>
#include <array>
#include <functional>

namespace db {
class Dataset;
}

// Everything the supplier and the customer side of the relationship windows differ in; each window is
// built once and told its side.
struct RelationsSide {
    int partySide;                      // TlxjlForm::PartySide, ThtglcxForm::PartySide
    QString title;                      // 供货商管理 / 客户管理
    QString nameCaption, nameHint;      // the name field's label and hint
    QString infoCaption;                // 供货商信息 / 客户信息 (button and group)
    QString accountsCaption;            // 供货商帐务 / 客户帐务
    std::array<QString, 7> valueCaptions;
    QString firstTab, documentsGroup;
    QString dueColumn, paidColumn;      // the documents list's amount columns
    QString partyTable, partyColumn, balanceColumn;   // 供货商, 供货商名称, 我方应付金额
    int partyObject;                    // 单据汇总.客户对象
    QString logTable, contractTable;
    QString logCaption;                 // the log dialog's caption
    QString chooseFirst;                // 请先选择供货商！
    QString deleteLogQuestion;
    QString missingParty;               // the remark of a party no row carries
    QString contractPartyCaption;       // 供 货 商： / 客户名称：
    QString contractPartyEmpty;         // 供货商名称不能为空！
    QString allParties;                 // 所有供货商 / 所有客户 (the search dialog)
    QString listCommand;                // the party list's command, whose right is asked
    QString accountsRight;              // 供货商往来帐务 / 客户往来帐务
    QString summaryTable;               // 供货商帐务 / 客户帐务, emptied before the accounts window opens
    int managementPickerCode;           // the management window's picker
    int contractPickerCode;             // the contract window's picker
    std::function<db::Dataset&()> documents, log, contracts, allContracts;
    QString logParam, contractParam;    // the lists' party parameter
    std::function<void(int code)> openPicker;
    std::function<void()> openAccountsWindow;   // prepared as the main window does, captioned, shown

    static const RelationsSide& Supplier();
    static const RelationsSide& Customer();
};
