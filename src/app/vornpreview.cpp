/*
 * Shows the pages of a rendered report in a scrollable sheet and prints them. The buttons and the
 * slider all end in setZoom or setPageNumber, which check the range, store the value and refresh
 * the PageView; that view keeps no state of its own and reads zoom, page and document from its
 * owner. The printer is made on first use and then shared by setup and print. An event filter on
 * the parent window lets the preview outlive the modal window it was opened from.
 */
#include "app/vornpreview.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "report/error.h"
#include "report/painting.h"
#include "report/printer.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

namespace {

constexpr int kMinZoom = 2;
constexpr int kMaxZoom = 2000;
constexpr int kViewMarginPx = 8;   // green border kept around a fitted page

}  // namespace

// The sheet itself: white, at the window's zoom, painted from the rendered page.
class TVornPreview::PageView : public QWidget {
public:
    // Made without a parent; QScrollArea::setWidget takes ownership of it.
    explicit PageView(TVornPreview* owner) : QWidget(nullptr), owner_(owner) {}

    // Screen dots per inch over 25.4 mm, scaled by the zoom. At 96 dpi and 66 % this is about
    // 2.494 pixels per mm, so an A4 sheet of 210 x 297 mm becomes 524 x 741 pixels after rounding
    // up.
    double pixelsPerMm() const { return owner_->zoom() / 100.0 * logicalDpiX() / 25.4; }

    // The first page gives the size for the whole document; a document without pages gets an A4
    // sheet. The explicit update() repaints even when the new size equals the old one.
    void relayout() {
        const QSizeF mm = owner_->document().pages.empty() ? QSizeF(210, 297)
                                                           : owner_->document().pages.front().sizeMm;
        setFixedSize(QSize(int(std::ceil(mm.width() * pixelsPerMm())), int(std::ceil(mm.height() * pixelsPerMm()))));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const auto& pages = owner_->document().pages;
        const int i = owner_->pageNumber() - 1;
        // Page numbers start at 1 and the vector at 0. With no pages the check fails and the sheet
        // stays white.
        if (i >= 0 && i < int(pages.size())) report::paintPage(p, pages[size_t(i)], QPointF(0, 0), pixelsPerMm());
    }

private:
    TVornPreview* owner_;
};

// A null document is replaced by an empty one, so doc_ can be dereferenced everywhere without a
// check.
TVornPreview::TVornPreview(std::shared_ptr<const report::Document> pages, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      doc_(pages ? std::move(pages) : std::make_shared<report::Document>()) {
    setObjectName(QStringLiteral("VornPreview"));
    // Closing deletes the object, so a preview has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("打印预览"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    layout->addWidget(ToolBar1);

    ToolButton1 = addButton(QStringLiteral("ToolButton1"), QStringLiteral("按页面高度显示"), &TVornPreview::ToolButton1Click);
    ToolButton2 = addButton(QStringLiteral("ToolButton2"), QStringLiteral("按页面宽度显示"), &TVornPreview::ToolButton2Click);
    ToolButton3 = addButton(QStringLiteral("ToolButton3"), QStringLiteral("按实际大小显示"), &TVornPreview::ToolButton3Click);
    TrackBar1 = new QSlider(Qt::Horizontal, ToolBar1);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setToolTip(QStringLiteral("任意比例调节"));
    TrackBar1->setRange(0, 100);
    TrackBar1->setSingleStep(1);
    TrackBar1->setMaximumWidth(160);
    ToolBar1->addWidget(TrackBar1);
    ui::on(TrackBar1, &QSlider::valueChanged, this, &TVornPreview::TrackBar1Change);
    ToolBar1->addSeparator();
    ToolButton5 = addButton(QStringLiteral("ToolButton5"), QStringLiteral("第一页"), &TVornPreview::ToolButton5Click);
    ToolButton6 = addButton(QStringLiteral("ToolButton6"), QStringLiteral("前一页"), &TVornPreview::ToolButton6Click);
    ToolButton7 = addButton(QStringLiteral("ToolButton7"), QStringLiteral("后一页"), &TVornPreview::ToolButton7Click);
    ToolButton8 = addButton(QStringLiteral("ToolButton8"), QStringLiteral("最后一页"), &TVornPreview::ToolButton8Click);
    ToolBar1->addSeparator();
    ToolButton10 = addButton(QStringLiteral("ToolButton10"), QStringLiteral("打印机和页面设置"), &TVornPreview::ToolButton10Click);
    ToolButton11 = addButton(QStringLiteral("ToolButton11"), QStringLiteral("打印"), &TVornPreview::ToolButton11Click);
    ToolBar1->addSeparator();
    BitBtn1 = ui::namedButton(QStringLiteral("关闭"), QStringLiteral("BitBtn1"), ToolBar1);
    ToolBar1->addWidget(BitBtn1);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TVornPreview::BitBtn1Click);

    QRPreview1 = new QScrollArea(this);
    QRPreview1->setObjectName(QStringLiteral("QRPreview1"));
    QRPreview1->setAlignment(Qt::AlignCenter);
    QPalette green = QRPreview1->palette();
    green.setColor(QPalette::Window, QColor(0, 128, 0));
    QRPreview1->setPalette(green);
    QRPreview1->setBackgroundRole(QPalette::Window);
    QRPreview1->setAutoFillBackground(true);
    view_ = new PageView(this);
    QRPreview1->setWidget(view_);
    layout->addWidget(QRPreview1, 1);

    // The slider is already connected, so setting its value below runs setZoom, which needs view_
    // to exist.
    view_->relayout();
    // A third of the slider: 100 div 3 = 33, so every preview opens at 66 %.
    TrackBar1->setValue(TrackBar1->maximum() / 3);
    adopt(parent);
}

// Defined here because the header only declares QPrinter, and destroying the unique_ptr needs the
// full type.
TVornPreview::~TVornPreview() = default;

// Appends to the toolbar at once, so the order of the calls in the constructor is the order on
// screen, and ToolBar1 has to exist first.
QToolButton* TVornPreview::addButton(const QString& name, const QString& hint, void (TVornPreview::*handler)()) {
    auto* b = new QToolButton(ToolBar1);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setText(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->addWidget(b);
    ui::on(b, &QToolButton::clicked, this, handler);
    return b;
}

// When the modal window that owns the preview goes away, the preview stays open: it moves to the modal
// window now in front, or stands alone, instead of vanishing with its owner.
void TVornPreview::adopt(QWidget* parent) {
    if (parent) parent->installEventFilter(this);
}

bool TVornPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && watched == parentWidget()) {
        // Each parent is followed for one hide only; adopt() puts the filter on the next one.
        watched->removeEventFilter(this);
        // Put off to the event loop so that the hide is finished before the modal window in front
        // is looked up. With this as the context the call is dropped if the preview is deleted
        // first.
        QTimer::singleShot(0, this, [this] {
            QWidget* next = QApplication::activeModalWidget();
            if (next == this || next == parentWidget()) next = nullptr;
            // The flags are passed again because setParent without them would turn the window into
            // an embedded child. Changing the parent also hides the widget, hence the new
            // showMaximized.
            setParent(next, windowFlags());
            adopt(next);
            showMaximized();
        });
    }
    return QWidget::eventFilter(watched, event);
}

int TVornPreview::pageCount() const {
    return doc_->pageCount();
}

QSizeF TVornPreview::pageSizeAt100() const {
    const QSizeF mm = doc_->pages.empty() ? QSizeF(210, 297) : doc_->pages.front().sizeMm;
    return mm * (logicalDpiX() / 25.4);
}

// Ignores a value out of range instead of limiting it, so callers that compute a zoom clamp it
// first.
void TVornPreview::setZoom(int percent) {
    if (percent < kMinZoom || percent > kMaxZoom) return;
    zoom_ = percent;
    view_->relayout();
}

void TVornPreview::setPageNumber(int page) {
    if (page < 1 || page > pageCount()) return;
    page_ = page;
    QRPreview1->horizontalScrollBar()->setValue(0);
    QRPreview1->verticalScrollBar()->setValue(0);
    view_->update();
}

// Cutting off the fraction keeps the page within the view. With a viewport 800 pixels high, 784
// are left inside the margins; A4 at 96 dpi is about 1122.5 high, giving 69 %. A viewport smaller
// than the margins ends at the minimum of 2 %.
void TVornPreview::ToolButton1Click() {
    const double room = QRPreview1->viewport()->height() - 2 * kViewMarginPx;
    setZoom(std::clamp(int(room / pageSizeAt100().height() * 100), kMinZoom, kMaxZoom));
}

void TVornPreview::ToolButton2Click() {
    const double room = QRPreview1->viewport()->width() - 2 * kViewMarginPx;
    setZoom(std::clamp(int(room / pageSizeAt100().width() * 100), kMinZoom, kMaxZoom));
}

void TVornPreview::ToolButton3Click() { setZoom(100); }
// Position 0 asks for 0 %, which setZoom ignores, so the slider reaches from 2 % at position 1 to
// 200 % at 100.
void TVornPreview::TrackBar1Change() { setZoom(2 * TrackBar1->value()); }
void TVornPreview::ToolButton5Click() { setPageNumber(1); }
// On page 1 this asks for page 0, which setPageNumber ignores; stepping past the last page is
// ignored the same way.
void TVornPreview::ToolButton6Click() { setPageNumber(page_ - 1); }
void TVornPreview::ToolButton7Click() { setPageNumber(page_ + 1); }
void TVornPreview::ToolButton8Click() { setPageNumber(pageCount()); }

// The remembered printer is applied before the report's own settings, so these are made on the
// printer that will be used.
QPrinter& TVornPreview::printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        report::applyPrinterChoice(*printer_);
        report::preparePrinter(*printer_, *doc_);
    }
    return *printer_;
}

void TVornPreview::ToolButton10Click() {
    // A setup that returns false is not remembered for later previews.
    if (!report::printerSeam().setup(printer(), this)) return;
    report::rememberPrinterChoice(printer());
}

void TVornPreview::ToolButton11Click() {
    try {
        report::printerSeam().print(*doc_, printer());
    } catch (const report::Error& e) {
        // A printer that could not start stays busy and refuses every later setting: the next setup and
        // print start from a fresh one.
        printer_.reset();
        ui::error(e.message());
    }
}

void TVornPreview::BitBtn1Click() { close(); }

TVornPreview* ShowReportPreview(std::shared_ptr<const report::Document> pages) {
    if (!pages || pages->pages.empty()) return nullptr;
    // The preview owns itself: the returned pointer is no longer valid once the window has been
    // closed.
    auto* preview = new TVornPreview(std::move(pages), QApplication::activeModalWidget());
    preview->showMaximized();
    return preview;
}
