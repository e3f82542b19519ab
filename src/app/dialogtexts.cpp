/*
 * Runs the shared question dialogs for the document windows and words the amounts in them. Each
 * ask function fetches the reused dialog, overwrites what the last use left, sets the answer to
 * kClosed, shows it modally and returns DialogAnswer. Amounts are compared and displayed at the
 * same four decimals.
 */
#include "app/dialogtexts.h"

#include "app/bcts.h"
#include "app/bcxw.h"
#include "app/cecl.h"
#include "ui/forms.h"
#include "ui/seams.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QScreen>
#include <cmath>

namespace dialogs {

const DifferenceTexts kPurchaseDifference{.sentence = QStringLiteral("采购进货的实付金额小于应付金额，"),
                                          .debtPrefix = QStringLiteral("该单据我方欠款"),
                                          .discountPrefix = QStringLiteral("该单据对我方优惠")};
const DifferenceTexts kSaleDifference{.sentence = QStringLiteral("商品销售的实收金额小于应收金额，"),
                                      .debtPrefix = QStringLiteral("该单据客户欠款"),
                                      .discountPrefix = QStringLiteral("该单据对客户优惠")};

namespace {
constexpr double kShownUnits = 10000.0;  // four decimals
}

QString formatDifference(double difference) {
    // 12.34567 becomes 123456.7, rounds to 123457 and shows as "12.3457". A tiny negative such as
    // -0.00001 rounds to negative zero, which equals 0.0 and is replaced on the next line.
    double shown = std::round(difference * kShownUnits) / kShownUnits;
    if (shown == 0.0) shown = 0.0;  // no "-0.0000"
    return QString::number(shown, 'f', 4);
}

QString differenceChoice(const QString& prefix, double difference) {
    return prefix + formatDifference(difference) + QStringLiteral("元");
}

bool amountsDiffer(double due, double paid) {
    // Compares whole ten-thousandths: 0.1 + 0.2 and 0.3 both give 3000, so they count as equal.
    // The scaled amounts must fit a long long.
    return std::llround(due * kShownUnits) != std::llround(paid * kShownUnits);
}

int askUnsavedLines(const QString& question) {
    auto& f = forms::get<TbcxwForm>();
    f.Label1->setText(question);
    f.DialogAnswer = kClosed;
    ui::showModal(&f);
    return f.DialogAnswer;
}

int askDocumentState() {
    auto& f = forms::get<TbctsForm>();
    f.RadioButton1->setChecked(false);
    f.RadioButton2->setChecked(true);
    f.DialogAnswer = kClosed;
    ui::showModal(&f);
    return f.DialogAnswer;
}

int askDifference(const DifferenceTexts& texts, double due, double paid) {
    auto& f = forms::get<TceclForm>();
    // Due 1250.5 and paid 1000 give 250.5, shown in both choices as "250.5000".
    const double difference = due - paid;
    f.Label1->setText(texts.sentence);
    f.RadioButton1->setText(differenceChoice(texts.debtPrefix, difference));
    f.RadioButton2->setText(differenceChoice(texts.discountPrefix, difference));
    // The two buttons exclude each other, so checking this one is what releases a choice left from
    // last time.
    f.RadioButton1->setChecked(true);
    f.RadioButton2->setChecked(false);
    f.DialogAnswer = kClosed;
    ui::showModal(&f);
    return f.DialogAnswer;
}

void fixDialogFrame(QDialog& dialog) {
    // Qt hides a visible window when its flags change, so call this before showing.
    // CustomizeWindowHint limits the title bar to the hints listed.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The dialog follows its layout's size hint, so longer texts widen it and the operator cannot
    // resize it.
    dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void centreOnScreen(QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The frame includes the title bar, and move() places the frame's corner, so the whole window
    // is centred in the area free of task bars.
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

}  // namespace dialogs
