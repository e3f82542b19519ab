#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGroupBox>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>

#include "ui/wholetitlestyle.h"

namespace {

QRect labelRect(QGroupBox& box) {
    QStyleOptionGroupBox o;
    o.initFrom(&box);
    o.text = box.title();
    o.textAlignment = box.alignment();
    o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    o.lineWidth = 1;
    return box.style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, &box);
}

// Titles that begin with a full-width bracket are measured to their whole width, at every alignment (the plain
// style measures them by their ink, short of it, and cuts them).
TEST(WholeTitleStyle, AGroupBoxTitleIsMeasuredToItsWholeWidth) {
    ui::WholeTitleStyle whole(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const char* title : {"（木桌）原材料信息", "（木桌）配料明细", "“甲”客户", "原材料信息"}) {
        SCOPED_TRACE(title);
        for (Qt::Alignment a : {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight}) {
            QGroupBox box(QString::fromUtf8(title));
            box.setAlignment(a);
            box.resize(400, 120);
            box.setStyle(&whole);
            const QRect r = labelRect(box);
            EXPECT_GE(r.width(), box.fontMetrics().horizontalAdvance(box.title()));
            EXPECT_GE(r.left(), 0);
            EXPECT_LE(r.right(), box.width());
        }
    }
}

}  // namespace
