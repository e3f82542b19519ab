/*
 * Covers how document numbers are built and handed out: a family's prefix, the date as yyMMdd and
 * a four-digit serial, one above the highest of that day. NumberAfter does this from values alone.
 * NextDocumentNumber finds the highest number in the family's table, and ReserveDocumentNumber
 * also records the result for families that have a number table. After 9999 a day has no further
 * number, and the call throws without writing anything.
 */
#include <gtest/gtest.h>

#include "data/numbering.h"
#include "db/error.h"
#include "harness/schemadb.h"

namespace {

// Appears as 090301 in the numbers. It is the first of a month in a common year, so the day before
// is 0228.
const QDate kDay(2009, 3, 1);

struct AfterCase {
    const char* prefix;
    QDate date;
    const char* highest;
    const char* expected;
};

// An empty highest means that the day has no number yet and the serial starts at 0001. 0009 to
// 0010 shows that the padding holds across a carry, and 9999 is still issued.
TEST(NumberAfter, SerialFollowsTheHighestOfTheDay) {
    const AfterCase cases[] = {
        {"CJ", kDay, "", "CJ0903010001"},
        {"CJ", kDay, "CJ0903010009", "CJ0903010010"},
        {"XS", kDay, "XS0903010099", "XS0903010100"},
        {"PD", kDay, "PD0903019998", "PD0903019999"},
        {"DB", QDate(2010, 12, 31), "", "DB1012310001"},
        {"GF", QDate(2000, 1, 5), "GF0001050041", "GF0001050042"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberAfter(c.prefix, c.date, c.highest), QString(c.expected)) << c.highest;
}

TEST(NumberAfter, RefusesPastTheDaysLastSerial) {
    try {
        // If this returns, FAIL on the next line ends the test; it does not throw, so the handler
        // below sees only the refusal.
        NumberAfter("CJ", kDay, "CJ0903019999");
        FAIL() << "a tenth thousand was issued";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.text().contains("9999")) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains("2009-03-01")) << e.text().toStdString();
    }
}

TEST(NumberAfter, RefusesAHighestNumberWithoutSerialDigits) {
    // An unreadable serial is refused; starting again at 0001 could hand out a number already in
    // use.
    EXPECT_THROW(NumberAfter("CJ", kDay, "CJ090301ABCD"), db::Error);
}

// Adds direct access to the families' tables, so a test can set up stored numbers and count rows
// without going through the numbering code.
class NumberingTest : public SchemaDbTest {
protected:
    // Takes table and column names from documentFamilyInfo, since they differ between families,
    // and stores the date as the text dateText makes of it.
    void store(DocumentFamily f, const QString& number, const QDate& date) {
        const auto& info = documentFamilyInfo(f);
        conn().exec("insert into [" + info.table + "] ([" + info.numberColumn + "],[" + info.dateColumn +
                        "]) values(:n,:d)",
                    {{"n", number}, {"d", dateText(date)}});
    }
    int rows(const QString& table) { return conn().scalar("select count(*) from [" + table + "]").toInt(); }
};

// Every family reads the highest number of the date from its own table, and numbers of other dates or
// other families' tables do not count.
TEST_F(NumberingTest, EachFamilyReadsItsOwnTableForTheDate) {
    struct Family {
        DocumentFamily family;
        const char* prefix;
        const char* table;
    };
    // Prefix and table are written out here, not taken from documentFamilyInfo, so a wrong entry
    // there shows up.
    const Family families[] = {
        {DocumentFamily::PurchaseReceipt, "CJ", "进货单号"},  {DocumentFamily::PurchaseReturn, "CT", "退货单号"},
        {DocumentFamily::Sale, "XS", "销售单号"},             {DocumentFamily::CustomerReturn, "XT", "销售退货单号"},
        {DocumentFamily::SupplierPayment, "GF", "供货商付款单号"}, {DocumentFamily::CustomerReceipt, "KF", "客户付款单号"},
        {DocumentFamily::ProductionOrder, "JG", "生产单"},    {DocumentFamily::Requisition, "LT", "领退单"},
        {DocumentFamily::Loan, "JH", "借货单明细"},           {DocumentFamily::LoanReturn, "HH", "还货单明细"},
        {DocumentFamily::Transfer, "DB", "调拨单"},           {DocumentFamily::Loss, "BS", "报损单"},
        {DocumentFamily::Overflow, "BY", "报溢单"},           {DocumentFamily::Split, "CF", "拆分单"},
        {DocumentFamily::Bundle, "KB", "捆绑单"},             {DocumentFamily::Stocktaking, "PD", "盘点单"},
    };
    int i = 0;
    for (const auto& f : families) {
        const auto& info = documentFamilyInfo(f.family);
        EXPECT_EQ(info.prefix, QString(f.prefix));
        EXPECT_EQ(info.table, QString(f.table));
        // Asked before anything is stored for this family, so a number other than 0001 means that
        // another family's rows were counted.
        EXPECT_EQ(NextDocumentNumber(conn(), f.family, kDay), QString(f.prefix) + "0903010001") << f.table;
        // a distinct highest serial per family, so a family reading a neighbour's table shows
        const int serial = 10 + i++;
        // The higher serial goes in first and one five lower after it, so taking the latest row
        // instead of the highest number would fail. The first family stores 0010 and 0005 and must
        // get 0011.
        store(f.family, QString(f.prefix) + "090301" + QString::asprintf("%04d", serial), kDay);
        store(f.family, QString(f.prefix) + "090301" + QString::asprintf("%04d", serial - 5), kDay);
        // A much higher serial on the next day, which would win if the date were ignored.
        store(f.family, QString(f.prefix) + "0903025000", kDay.addDays(1));
    }
    i = 0;
    // A second pass, because only now are all the tables filled and reading the wrong one gives a
    // wrong serial.
    for (const auto& f : families) {
        const int serial = 10 + i++;
        EXPECT_EQ(NextDocumentNumber(conn(), f.family, kDay),
                  QString(f.prefix) + "090301" + QString::asprintf("%04d", serial + 1))
            << f.table;
        EXPECT_EQ(NextDocumentNumber(conn(), f.family, kDay.addDays(1)), QString(f.prefix) + "0903025001");
        // Nothing is stored for 28 February, so that day starts at 0001 although later days have
        // numbers.
        EXPECT_EQ(NextDocumentNumber(conn(), f.family, kDay.addDays(-1)), QString(f.prefix) + "0902280001");
    }
}

TEST_F(NumberingTest, ReservingRecordsTheNumberSoTheNextSaveGetsTheFollowingOne) {
    // The first call leaves its number in the table, and that row is what moves the second call on
    // to 0002.
    EXPECT_EQ(ReserveDocumentNumber(conn(), DocumentFamily::PurchaseReceipt, kDay), "CJ0903010001");
    EXPECT_EQ(ReserveDocumentNumber(conn(), DocumentFamily::PurchaseReceipt, kDay), "CJ0903010002");
    // another family's serial starts on its own
    EXPECT_EQ(ReserveDocumentNumber(conn(), DocumentFamily::PurchaseReturn, kDay), "CT0903010001");
    EXPECT_EQ(rows("进货单号"), 2);
    // Looks the row up by the date as ISO text, the form in which the reservation has to store it.
    EXPECT_EQ(conn().scalar("select max([单据号]) from [进货单号] where [开单日期]='2009-03-01'").toString(),
              "CJ0903010002");
    EXPECT_EQ(rows("退货单号"), 1);
}

TEST_F(NumberingTest, FamiliesWithoutANumberTableWriteNothingWhenReserving) {
    // Nothing is recorded for this family, so the same number comes back until a document carrying
    // it is stored in 调拨单.
    EXPECT_EQ(ReserveDocumentNumber(conn(), DocumentFamily::Transfer, kDay), "DB0903010001");
    EXPECT_EQ(ReserveDocumentNumber(conn(), DocumentFamily::Transfer, kDay), "DB0903010001");
    EXPECT_EQ(rows("调拨单"), 0);
}

TEST_F(NumberingTest, TheDaysLastSerialRefusesAndRecordsNothing) {
    store(DocumentFamily::Sale, "XS0903019999", kDay);
    EXPECT_THROW(NextDocumentNumber(conn(), DocumentFamily::Sale, kDay), db::Error);
    EXPECT_THROW(ReserveDocumentNumber(conn(), DocumentFamily::Sale, kDay), db::Error);
    // Only the row stored at the start is there; the refused reservation added none.
    EXPECT_EQ(rows("销售单号"), 1);
    // the next day is free again
    EXPECT_EQ(NextDocumentNumber(conn(), DocumentFamily::Sale, kDay.addDays(1)), "XS0903020001");
}

}  // namespace
