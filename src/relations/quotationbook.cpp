/*
 * Turns the working lines of a quotation window into permanent rows. ReadWorkingLines brings the
 * lines into memory; SaveQuotation looks up each line's product, then inserts one row per line
 * with the product's current data, in a single transaction. The side decides the table, the party
 * and price columns and whether a quoter is stored.
 */
#include "relations/quotationbook.h"

#include <QDate>
#include <optional>

#include "data/workingtables.h"
#include "db/connection.h"

namespace quotationbook {

namespace {

struct Product {
    QVariant unit, model, colour, purchasePrice, salePrice;
};

// An empty optional means no product has that code; SaveQuotation answers it by returning the
// line's serial.
std::optional<Product> ReadProduct(db::Connection& c, const QString& code) {
    const auto row = c.readRow(QStringLiteral("select [单位],[规格型号],[颜色],[预设进价],[预设售价] from [商品信息] "
                                              "where [商品编号]=:spbh"),
                               {{"spbh", code}});
    if (!row) return std::nullopt;
    return Product{(*row)[0], (*row)[1], (*row)[2], (*row)[3], (*row)[4]};
}

}  // namespace

std::vector<Line> ReadWorkingLines(db::Connection& c) {
    std::vector<Line> lines;
    for (const QVariantMap& r : ReadWorkingRows(c, WorkingTable::QuotationLines))
        lines.push_back({r.value(QStringLiteral("序号")).toInt(), r.value(QStringLiteral("商品编号")).toString(),
                         r.value(QStringLiteral("商品名称")).toString(), r.value(QStringLiteral("报价")).toDouble()});
    return lines;
}

// Since 0 reports success, a line's serial has to be nonzero for a missing product to be noticed.
int SaveQuotation(db::Connection& c, const QuotationSide& side, const Entry& entry, const std::vector<Line>& lines) {
    db::Transaction t(c);
    std::vector<Product> products;
    products.reserve(lines.size());
    for (const Line& l : lines) {
        auto p = ReadProduct(c, l.code);
        if (!p) return l.serial;   // the transaction rolls back; nothing was written
        products.push_back(*p);
    }
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // With a quoter the column list ends in [预设售价],[报价人],[备注] and the values in :ysj,:bjr,:bz;
    // without one both pieces are empty and their commas go with them.
    const QString quoterColumn = side.hasQuoter ? QStringLiteral(",[报价人]") : QString();
    const QString quoterValue = side.hasQuoter ? QStringLiteral(",:bjr") : QString();
    const QString sql = QStringLiteral("insert into [%1] ([%2],[商品编号],[商品名称],[单位],[规格型号],[颜色],[报价日期],[%3],"
                                       "[预设进价],[预设售价]%4,[备注]) values(:mc,:spbh,:spmc,:dw,:ggxh,:ys,:rq,:bj,"
                                       ":yjj,:ysj%5,:bz)")
                            .arg(side.table, side.partyColumn, side.priceColumn, quoterColumn, quoterValue);
    // products[i] belongs to lines[i]: the first loop pushed exactly one product per line or
    // returned.
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        const Product& p = products[i];
        db::Params params{{"mc", entry.party}, {"spbh", l.code},      {"spmc", l.name},
                          {"dw", p.unit},      {"ggxh", p.model},     {"ys", p.colour},
                          {"rq", today},       {"bj", l.price},       {"yjj", p.purchasePrice},
                          {"ysj", p.salePrice}, {"bz", entry.remark}};
        if (side.hasQuoter) params.push_back({"bjr", entry.quoter});
        c.execute(sql, params);
    }
    t.commit();
    return 0;
}

}  // namespace quotationbook
