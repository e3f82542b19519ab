/*
 * Turns bands and rows into pages of positioned text, line and picture runs. A Layouter goes
 * through the rows once, updating the count and sums before it places each detail band. Every band
 * is first measured in its own coordinates, where texts may shrink, wrap or make it taller, and
 * then copied to the current page at a vertical position. Title, headers and body bands move the
 * cursor y_ down; the page footer is set from the bottom edge instead. A page must be open before
 * anything is put on it.
 */
#include "report/layout.h"

#include <QHash>
#include <algorithm>

#include "report/error.h"
#include "report/numberformat.h"

namespace report {

namespace {

// Room between a ruled side and its text.
constexpr double kCellPaddingMm = 0.6;
// Edges closer than this count as touching (positions are given to 0.1 mm).
constexpr double kTouchMm = 0.05;

// A measured band. Its runs are still relative to the band's top left corner until put() shifts
// copies of them onto a page.
struct PlacedBand {
    double height = 0;
    std::vector<TextRun> texts;
    std::vector<LineRun> lines;
    std::vector<PictureRun> pictures;
};

class Layouter {
public:
    // Keeps references to the paper and the bands and a plain pointer to the rows, so all of them
    // must outlive run(). Count, sums and current row are never reset: use one Layouter per
    // document.
    Layouter(const Paper& paper, const std::map<BandKind, const Band*>& bands, const RowSource* rows)
        : paper_(paper), bands_(bands), rows_(rows) {}

    std::shared_ptr<Document> run(const QString& title) {
        doc_ = std::make_shared<Document>();
        doc_->title = title;
        doc_->paper = paper_;
        const int rowCount = rows_ ? rows_->rowCount() : 0;
        // With no rows the columns are not looked up, and textOf() returns empty text for fields
        // before it needs them.
        if (rowCount > 0) resolveColumns();

        startPage();
        const Band* detail = band(BandKind::Detail);
        for (int r = 0; r < rowCount; ++r) {
            row_ = r;
            ++count_;
            // Adding before placing means a sum in the detail band includes its own row: amounts
            // 10 and 5 print 10, then 15. Values that do not convert to a number add nothing.
            for (auto& [field, column] : sumColumns_) {
                bool ok = false;
                const double v = rows_->value(r, column).toDouble(&ok);
                if (ok) sums_[field] += v;
            }
            if (detail) placeBody(*detail);
        }
        if (const Band* s = band(BandKind::Summary)) placeBody(*s);
        // placeBody() closes a page only when it opens the next, so the last one gets its footer
        // here.
        endPage();
        return doc_;
    }

private:
    const Band* band(BandKind k) const {
        auto it = bands_.find(k);
        return it == bands_.end() ? nullptr : it->second;
    }

    // Every column a field or a sum names must exist before the first page is made.
    void resolveColumns() {
        // Hidden items are checked as well, since visibility is not looked at until measure().
        for (const auto& [kind, b] : bands_)
            for (const auto& item : b->items()) {
                QString column;
                if (item->kind() == ItemKind::Field) column = item->field();
                else if (item->kind() == ItemKind::Expression && item->expression().kind == Expression::Kind::Sum)
                    column = item->expression().field;
                else
                    continue;
                const int index = rows_->columnIndex(column);
                if (index < 0)
                    throw Error(QStringLiteral("报表字段不存在：") + column +
                                (item->name().isEmpty() ? QString() : QStringLiteral("（") + item->name() +
                                                                          QStringLiteral("）")));
                columns_.insert(column, index);
                // Keyed by column, so two expressions over the same column share one total and
                // each row is added once.
                if (item->kind() == ItemKind::Expression) sumColumns_[column] = index;
            }
    }

    QString textOf(const Item& item) const {
        switch (item.kind()) {
        case ItemKind::Label:
            return item.text();
        case ItemKind::Field: {
            // Outside the detail band a field shows the row printed last (the first before any).
            const int r = row_ >= 0 ? row_ : 0;
            if (!rows_ || r >= rows_->rowCount()) return {};
            // A row exists at this point, so resolveColumns() has already stored this field's
            // index.
            return formatValue(rows_->value(r, columns_.value(item.field())), item.format());
        }
        case ItemKind::Expression:
            if (item.expression().kind == Expression::Kind::Count)
                return formatValue(QVariant(count_), item.format());
            // Before the first numeric value there is no entry, and the sum prints as 0 in the
            // picture's format.
            return formatNumber(sums_.count(item.expression().field) ? sums_.at(item.expression().field) : 0.0,
                                item.format());
        default:
            return {};
        }
    }

    // A text that cannot be cut: a label, a field or a sum is printed whole, smaller when it is wider than
    // its box, and broken between characters (growing its box downwards) when even the smallest size is too
    // wide. A word-wrapping text breaks at words first; only a word wider than the box makes it smaller.
    struct Placed {
        // Points into the band, which keeps ownership.
        const Item* item;
        QRectF rect;
        QString text;
        Font font;
        bool anywhere = false;
    };

    Placed fit(const Item& item, const QString& text) const {
        Placed p{&item, item.rect(), text, item.font()};
        if (text.isEmpty() || item.vertical()) {
            // Upright text is not fitted to the width; its box only grows to one step per
            // character. With a step of 4 mm, five characters need 20 mm.
            if (item.vertical())
                p.rect.setHeight(std::max(p.rect.height(), verticalStepMm(item.font()) * double(text.size())));
            return p;
        }
        QRectF& r = p.rect;
        // A framed text loses 0.6 mm at each side, so a 20 mm cell leaves 18.8 mm. emit() insets
        // the text by the same amount.
        const double pad = item.frame() ? 2 * kCellPaddingMm : 0.0;
        // Widening comes first, so the font shrinks only if the band's edges stop the item from
        // growing enough.
        if (item.autoSize()) widen(item, r, textWidthMm(item.font(), text) + pad);
        const FittedFont fitted = fitToWidth(item.font(), text, r.width() - pad, item.wordWrap());
        p.font = fitted.font;
        p.anywhere = !fitted.fits;
        // Only text that may take several lines raises the box; other text keeps the height it was
        // given.
        if (item.wordWrap() || p.anywhere) r.setHeight(std::max(r.height(), fitted.sizeMm.height()));
        return p;
    }

    // An item that widens to its text grows away from its alignment, but not past the band's edges.
    void widen(const Item& item, QRectF& r, double need) const {
        if (need <= r.width()) return;
        // An item already reaching past an edge keeps that position as its limit, so clamping
        // never makes it narrower than it was.
        const double left = std::min(0.0, r.left()), right = std::max(paper_.contentWidthMm(), r.right());
        const double extra = need - r.width();
        if (item.alignment() & Qt::AlignRight) r.setLeft(std::max(left, r.left() - extra));
        else if (item.alignment() & Qt::AlignHCenter) r.adjust(-extra / 2, 0, extra / 2, 0);
        else r.setRight(std::min(right, r.right() + extra));
        // Needed for the centred case, which is adjusted without a limit. An item from 0 to 20
        // needing 30 becomes -5 to 25 and is cut to 0 to 25; fit() then works with those 25 mm.
        r.setLeft(std::max(left, r.left()));
        r.setRight(std::min(right, r.right()));
    }

    // Works in two passes, because the final height is known only when every visible item has been
    // fitted. In a 6 mm row where one cell wraps to 10 mm, the second pass draws the other
    // full-height framed cells 10 mm high too.
    PlacedBand measure(const Band& b) const {
        PlacedBand out;
        out.height = b.height();
        std::vector<Placed> placed;
        for (const auto& up : b.items()) {
            const Item& item = *up;
            if (!item.isVisible()) continue;
            const bool isText = item.kind() == ItemKind::Label || item.kind() == ItemKind::Field ||
                                item.kind() == ItemKind::Expression;
            placed.push_back(isText ? fit(item, textOf(item)) : Placed{&item, item.rect(), {}, item.font()});
            out.height = std::max(out.height, placed.back().rect.bottom());
        }
        // Ruled cells and upright lines that reach the band's foot follow it when a wrapped text grows
        // the band, so the rules of a table row stay closed.
        for (Placed& g : placed) {
            const Item& item = *g.item;
            // Tests the rectangle as designed, not the grown one, so growth of its own text does
            // not decide whether an item belongs to the foot.
            const bool reachesFoot = item.rect().bottom() >= b.height() - kTouchMm;
            const bool stretches = item.kind() == ItemKind::Box || (item.frame() && item.kind() != ItemKind::Line) ||
                                   (item.kind() == ItemKind::Line && item.line().dx() == 0);
            // In a band of height 0 any item ending at or below 0 would count as reaching the
            // foot, so nothing is stretched there.
            if (reachesFoot && stretches && b.height() > 0) g.rect.setBottom(std::max(g.rect.bottom(), out.height));
            emit(out, g);
        }
        return out;
    }

    // Converts one item to runs. Lines return early; the other kinds go on to the frame sides
    // below, which is also how a box gets drawn.
    static void emit(PlacedBand& out, const Placed& g) {
        const Item& item = *g.item;
        const QRectF& r = g.rect;
        switch (item.kind()) {
        case ItemKind::Line:
            out.lines.push_back({item.name(), QLineF(r.topLeft(), r.bottomRight()), item.lineStyle(),
                                 item.lineWidthMm()});
            return;
        case ItemKind::Picture:
            out.pictures.push_back({item.name(), r, item.picture()});
            break;
        case ItemKind::Box:
            break;
        default: {
            // Only the text run is skipped; the frame is still drawn, so an empty cell keeps its
            // rules.
            if (g.text.isEmpty()) break;
            const double pad = item.frame() ? kCellPaddingMm : 0.0;
            const QString column = item.kind() == ItemKind::Field ? item.field() : QString();
            out.texts.push_back({item.name(), g.text, column, r.adjusted(pad, 0, -pad, 0), g.font, item.alignment(),
                                 item.wordWrap(), item.vertical(), g.anywhere});
        }
        }
        // The line style applies to boxes only; frames around texts and pictures are single.
        const LineStyle style = item.kind() == ItemKind::Box ? item.lineStyle() : LineStyle::Single;
        const double w = item.frameWidthMm();
        if (item.frame() & TopSide) out.lines.push_back({item.name(), QLineF(r.topLeft(), r.topRight()), style, w});
        if (item.frame() & BottomSide)
            out.lines.push_back({item.name(), QLineF(r.bottomLeft(), r.bottomRight()), style, w});
        if (item.frame() & LeftSide) out.lines.push_back({item.name(), QLineF(r.topLeft(), r.bottomLeft()), style, w});
        if (item.frame() & RightSide)
            out.lines.push_back({item.name(), QLineF(r.topRight(), r.bottomRight()), style, w});
    }

    // Runs are copied before they are shifted, so the measured band stays unchanged. Needs an open
    // page in doc_.
    void put(const PlacedBand& b, double top) {
        Page& page = doc_->pages.back();
        const QPointF at(paper_.marginsMm.left(), top);
        for (TextRun t : b.texts) {
            t.rectMm.translate(at);
            page.texts.push_back(std::move(t));
        }
        for (LineRun l : b.lines) {
            l.lineMm.translate(at);
            page.lines.push_back(std::move(l));
        }
        for (PictureRun p : b.pictures) {
            p.rectMm.translate(at);
            page.pictures.push_back(std::move(p));
        }
    }

    double contentBottom() const { return paper_.pageSizeMm().height() - paper_.marginsMm.bottom(); }
    // Measured anew at each call, because the footer's texts, and so its height, can change with
    // the count, the sums and the row.
    double footerHeight() const {
        const Band* f = band(BandKind::PageFooter);
        return f ? measure(*f).height : 0.0;
    }

    void placeTop(BandKind k) {
        if (const Band* b = band(k)) {
            const PlacedBand p = measure(*b);
            put(p, y_);
            y_ += p.height;
        }
    }

    // The title is placed only while the document has one page, which leaves less room for rows
    // there. bodyTop_ is taken after the headers, so placeBody() can tell whether the page holds a
    // body band yet.
    void startPage() {
        doc_->pages.push_back(Page{paper_.pageSizeMm(), {}, {}, {}});
        y_ = paper_.marginsMm.top();
        if (doc_->pages.size() == 1) placeTop(BandKind::Title);
        placeTop(BandKind::PageHeader);
        placeTop(BandKind::ColumnHeader);
        bodyTop_ = y_;
    }

    void endPage() {
        if (const Band* f = band(BandKind::PageFooter)) {
            const PlacedBand p = measure(*f);
            // Grows upwards: a taller footer starts higher and still ends at the bottom margin.
            put(p, contentBottom() - p.height);
        }
    }

    void placeBody(const Band& b) {
        // The measurement stays valid across a page break, since starting a page changes neither
        // the row nor the totals.
        PlacedBand p = measure(b);
        // A band that does not fit goes to a new page, unless the page holds nothing but its headers:
        // then it could never fit and is printed where it stands rather than looping.
        if (y_ + p.height > contentBottom() - footerHeight() + kTouchMm && y_ > bodyTop_ + kTouchMm) {
            // With the content bottom at 287 mm and a 6 mm footer, rows may reach 281. A 6 mm row
            // at 276 would end at 282 and moves on; one at 275 ends exactly at 281 and stays, the
            // tolerance absorbing rounding.
            endPage();
            startPage();
        }
        put(p, y_);
        y_ += p.height;
    }

    const Paper& paper_;
    const std::map<BandKind, const Band*>& bands_;
    const RowSource* rows_;
    std::shared_ptr<Document> doc_;
    QHash<QString, int> columns_;
    std::map<QString, int> sumColumns_;
    std::map<QString, double> sums_;
    int count_ = 0;
    // The row being laid out; -1 until the first one.
    int row_ = -1;
    // Both are measured from the top of the page, margin included.
    double y_ = 0, bodyTop_ = 0;
};

}  // namespace

std::shared_ptr<const Document> layOut(const Paper& paper, const QString& title,
                                       const std::map<BandKind, const Band*>& bands, const RowSource* rows) {
    return Layouter(paper, bands, rows).run(title);
}

}  // namespace report
