/*
 * Builds the data module, opens its database on request and owns the one instance the program
 * shares; making the instance does not connect it, so connect() has to follow.
 */
#include "data/korvexsDM.h"

#include "data/newdatabase.h"
#include "db/error.h"
#include "platform/programfolder.h"
#include "platform/settings.h"

namespace {

// Returned by reference so that the functions below can fill, empty or swap the pointer itself; it
// starts out null.
std::unique_ptr<TkorvexsDMForm>& instance() {
    static std::unique_ptr<TkorvexsDMForm> dm;
    return dm;
}

const QString kPasswordKey = QStringLiteral("DatabasePassword");

}  // namespace

TkorvexsDMForm::TkorvexsDMForm()
    : KorvexsConnection(), AppDatasets(mainADOC), MasterDatasets(mainADOC), PartiesDatasets(mainADOC),
      PurchasingDatasets(mainADOC),
      SalesDatasets(mainADOC),
      LoansDatasets(mainADOC),
      ProductionDatasets(mainADOC),
      StockdocsDatasets(mainADOC),
      AccountsDatasets(mainADOC),
      FinanceDatasets(mainADOC),
      StockqueryDatasets(mainADOC),
      StatisticsDatasets(mainADOC),
      RankingDatasets(mainADOC),
      AnalysisDatasets(mainADOC),
      RelationsDatasets(mainADOC) {}

TkorvexsDMForm::~TkorvexsDMForm() = default;

QString TkorvexsDMForm::databasePath() { return data::databaseFilePath(platform::programFolder()); }

void TkorvexsDMForm::connect() {
    const QString key = platform::readInstallationSetting(kPasswordKey);
    // An unset password ends the call here, before mainADOC is touched.
    if (key.isEmpty())
        throw db::Error(QStringLiteral("未设置数据库密码（安装设置 DatabasePassword），不能打开数据库：") +
                        databasePath());
    mainADOC.open(databasePath(), key);
}

void TkorvexsDMForm::disconnect() { mainADOC.close(); }

void TkorvexsDMForm::reconnect() {
    // Closing first lets go of the old file before the path is opened again.
    disconnect();
    connect();
}

bool TkorvexsDMForm::isConnected() const { return mainADOC.isOpen(); }

TkorvexsDMForm& korvexsDMForm() {
    auto& dm = instance();
    if (!dm) dm = std::make_unique<TkorvexsDMForm>();
    return *dm;
}

// References obtained earlier from korvexsDMForm() dangle after this.
void resetKorvexsDMForm() { instance().reset(); }

// The previous instance is destroyed; a null dm makes the next korvexsDMForm() build a fresh one.
void replaceKorvexsDMForm(std::unique_ptr<TkorvexsDMForm> dm) { instance() = std::move(dm); }
