#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringDecoder>

#include "app/mainform.h"

namespace {

// The guide as the build ships it beside the program.
QString shippedGuide() {
    QFile f(QStringLiteral(KORVEXS_PROGRAM_DIR "/readme.htm"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString() : text;
}

struct Section {
    QString id, heading, body;   // body: from its heading to the next one
};

std::vector<Section> sections(const QString& page) {
    static const QRegularExpression h2(QStringLiteral("<h2 id=\"([^\"]+)\">(.*?)</h2>"));
    std::vector<Section> out;
    std::vector<qsizetype> starts;
    auto it = h2.globalMatch(page);
    while (it.hasNext()) {
        const auto m = it.next();
        out.push_back({m.captured(1), m.captured(2), {}});
        starts.push_back(m.capturedStart());
    }
    for (size_t i = 0; i < out.size(); ++i)
        out[i].body = page.mid(starts[i], i + 1 < out.size() ? starts[i + 1] - starts[i] : -1);
    return out;
}

QStringList tocTargets(const QString& page) {
    static const QRegularExpression toc(QStringLiteral("<ul class=\"toc\">(.*?)</ul>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression href(QStringLiteral("href=\"#([^\"]+)\""));
    QStringList targets;
    auto it = href.globalMatch(toc.match(page).captured(1));
    while (it.hasNext()) targets << it.next().captured(1);
    return targets;
}

const Section* sectionOfTab(const std::vector<Section>& all, const QString& caption) {
    const QString quoted = QStringLiteral("“%1”").arg(caption);
    for (const Section& s : all)
        if (s.heading.contains(quoted)) return &s;
    return nullptr;
}

class GuideTest : public ::testing::Test {
protected:
    void SetUp() override {
        page_ = shippedGuide();
        ASSERT_FALSE(page_.isEmpty()) << "readme.htm missing beside the program or not valid UTF-8";
        sections_ = sections(page_);
    }
    QString page_;
    std::vector<Section> sections_;
};

// Every tab of the desk, read from the main window itself, has its own section, listed in the contents,
// and that section names every button of the tab: a tab or button added later without its text fails here.
TEST_F(GuideTest, EveryDeskTabHasASectionNamingItsButtons) {
    TmainForm desk;
    const QStringList toc = tocTargets(page_);
    for (int i = 0; i < TmainForm::kTabCount; ++i) {
        const QString tab = desk.Tabs[i]->text();
        const Section* s = sectionOfTab(sections_, tab);
        ASSERT_NE(s, nullptr) << "no section for the tab " << tab.toStdString();
        EXPECT_TRUE(toc.contains(s->id)) << "the contents do not list " << s->id.toStdString();
        for (QObject* o : desk.ButtonPanels[i]->children()) {
            if (auto* b = qobject_cast<QPushButton*>(o)) {
                EXPECT_TRUE(s->body.contains(b->text())) << tab.toStdString() << ": " << b->text().toStdString();
            }
        }
    }
}

// Each entry of the contents leads to an anchor of the page, and each anchor appears once.
TEST_F(GuideTest, EveryContentsEntryLeadsToAnAnchor) {
    const QStringList toc = tocTargets(page_);
    ASSERT_FALSE(toc.isEmpty());
    for (const QString& target : toc)
        EXPECT_EQ(page_.count(QStringLiteral("id=\"%1\"").arg(target)), 1) << target.toStdString();
}

// One page, opened from the program folder without a network: nothing it shows comes from elsewhere.
TEST_F(GuideTest, ThePageNeedsNoOtherFile) {
    for (const char* outside : {"<script", "<link", "<img", "<iframe", "src=", "url("})
        EXPECT_FALSE(page_.contains(QString::fromUtf8(outside), Qt::CaseInsensitive)) << outside;
    EXPECT_TRUE(page_.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(page_.trimmed().endsWith(QStringLiteral("</html>")));
}

}  // namespace
