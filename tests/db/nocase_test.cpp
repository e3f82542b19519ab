#include <gtest/gtest.h>

#include <QStringList>
#include <string>

#include "db/connection.h"
#include "db/nocase.h"
#include "tempdb.h"

namespace {

int sign(int x) { return x < 0 ? -1 : x > 0 ? 1 : 0; }

// The fold and the order in memory agree with the engine's own NOCASE collation over every pair of a
// table of texts: ASCII, Latin-1 letters, Greek, CJK, ß, a character past U+FFFF and one just below it.
TEST(NoCase, FoldsAndOrdersExactlyAsTheEngineCompares) {
    harness::TempDb t;
    db::Connection& c = t.connection();
    const QStringList texts = {
        "", "a", "A", "ab", "AB", "aB", "a b", "Z", "z", "[", "_", "`", "@", "0", "9",
        "Émile", "émile", "ÉMILE", "éMILE", "EMILE", "emile", "É", "é", "Ä", "ä", "ÿ", "Ÿ", "Ø", "ø",
        "ß", "SS", "ss", "ẞ", "Σ", "σ", "ς", "Ω", "ω", "商品", "商", "品", "Ａ", "ａ",
        QString::fromUcs4(U"\U0001F600"), QString::fromUcs4(U"\U00020000"), QString(QChar(0xFF5A)),
        QString(QChar(0xE000)), "a" + QString::fromUcs4(U"\U0001F600"), "A" + QString(QChar(0xFFFD)),
    };
    for (const QString& a : texts)
        for (const QString& b : texts) {
            const auto row = c.readRow("select :a = :b collate nocase, :a < :b collate nocase, :a > :b collate nocase",
                                       {{"a", a}, {"b", b}});
            ASSERT_TRUE(row.has_value());
            const int engine = (*row)[0].toInt() ? 0 : (*row)[1].toInt() ? -1 : 1;
            ASSERT_TRUE((*row)[0].toInt() + (*row)[1].toInt() + (*row)[2].toInt() == 1);
            SCOPED_TRACE(QString(a + " | " + b).toStdString());
            EXPECT_EQ(sign(db::compareNoCase(a, b)), engine);
            EXPECT_EQ(db::equalsNoCase(a, b), engine == 0);
            EXPECT_EQ(db::foldAscii(a) == db::foldAscii(b), engine == 0);
            // the byte form keys alike
            std::string x, y;
            db::appendFoldedAscii(x, a.toStdString());
            db::appendFoldedAscii(y, b.toStdString());
            EXPECT_EQ(x == y, engine == 0);
            EXPECT_EQ(sign(x.compare(y)), engine);
        }
    // the engine's lower() and upper(), which some statements key by in place of the collation, fold the same
    for (const QString& a : texts) {
        SCOPED_TRACE(a.toStdString());
        EXPECT_EQ(c.scalar("select lower(:a)", {{"a", a}}).toString(), db::foldAscii(a));
        EXPECT_EQ(db::foldAscii(c.scalar("select upper(:a)", {{"a", a}}).toString()), db::foldAscii(a));
    }
    // what a full fold would merge stays apart
    EXPECT_NE(db::foldAscii("Émile"), db::foldAscii("émile"));
    EXPECT_EQ(db::foldAscii("ÉMILE"), "Émile");
    EXPECT_EQ(db::foldAscii("ß"), "ß");
}

}  // namespace
