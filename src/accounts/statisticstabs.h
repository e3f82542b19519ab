#pragma once
#include <memory>

class AccountsWindow;
namespace report {
struct Document;
}

// The accounts windows' statistics tabs (2: goods, 3: returns) and account summary tab (4), wired into
// the window: each tab's 查询, the summary/flow views narrowed by the party text (a contains match;
// "全部…" means nothing special here), the customer summary's product lines following its current row,
// the advanced queries, the printouts and the line lists' double clicks through ReprintSalesDocument.
void AttachStatisticsTabs(AccountsWindow& w);

// 查询 of tab 2 (s 0) or tab 3 (s 1).
void QueryStatistics(AccountsWindow& w, int s);
// The customer summary's product caption and lines for its current row.
void FollowSummaryProduct(AccountsWindow& w);
// 高级查询 of tab 2 or 3: refused without a party, otherwise the side's dialog shown.
void AdvancedStatisticsQuery(AccountsWindow& w, int s);
// The pages 打印 of tab 2 or 3 (the view chosen) and of tab 4 would preview.
std::shared_ptr<const report::Document> RenderStatistics(AccountsWindow& w, int s);
std::shared_ptr<const report::Document> RenderAccountSummary(AccountsWindow& w);
