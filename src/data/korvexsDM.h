#pragma once
#include <QString>
#include <memory>

#include "data/ds_accounts.h"
#include "data/ds_analysis.h"
#include "data/ds_app.h"
#include "data/ds_finance.h"
#include "data/ds_loans.h"
#include "data/ds_master.h"
#include "data/ds_parties.h"
#include "data/ds_production.h"
#include "data/ds_purchasing.h"
#include "data/ds_relations.h"
#include "data/ds_ranking.h"
#include "data/ds_sales.h"
#include "data/ds_stockdocs.h"
#include "data/ds_statistics.h"
#include "data/ds_stockquery.h"
#include "db/connection.h"

// Holds the one connection. It is the first base of the data module, so the connection exists before any
// dataset that refers to it and outlives them all.
struct KorvexsConnection {
    db::Connection mainADOC;
};

// The data module: the only connection and every named dataset. Each subsystem keeps its datasets in a
// struct of its own file (ds_<subsystem>.h), added here as one more base; all are reached as members:
//
//   auto& dm = korvexsDMForm();
//   dm.ADOQ_change.setSql("update [用户信息] set [用户名称]=:yhmc");
//   dm.ADOQ_change.param("yhmc", name).execSql();
class TkorvexsDMForm : public KorvexsConnection,
                       public AppDatasets,
                       public MasterDatasets,
                       public PartiesDatasets,
                       public PurchasingDatasets,
                       public SalesDatasets,
                       public LoansDatasets,
                       public ProductionDatasets,
                       public StockdocsDatasets,
                       public AccountsDatasets,
                       public FinanceDatasets,
                       public StockqueryDatasets,
                       public StatisticsDatasets,
                       public RankingDatasets,
                       public AnalysisDatasets,
                       public RelationsDatasets {
public:
    TkorvexsDMForm();
    ~TkorvexsDMForm();
    TkorvexsDMForm(const TkorvexsDMForm&) = delete;
    TkorvexsDMForm& operator=(const TkorvexsDMForm&) = delete;

    // Opens the program folder's data/marlo.vkd with the installation's DatabasePassword, read afresh
    // each time. Throws db::Error when the password is not set, the file is missing or the key is wrong.
    void connect();
    void disconnect();
    // After a restore or compaction replaced the file: the same file, the same installation password.
    void reconnect();
    bool isConnected() const;

    // The file the module connects to: programFolder()/data/marlo.vkd.
    static QString databasePath();
};

// The single instance, made on first use.
TkorvexsDMForm& korvexsDMForm();

// Tests: drop the instance (the next korvexsDMForm() makes a fresh one) or put another in its place.
void resetKorvexsDMForm();
void replaceKorvexsDMForm(std::unique_ptr<TkorvexsDMForm> dm);
