#pragma once
#include <QWidget>
#include <memory>

#include "report/page.h"

class QPrinter;
class QPushButton;
class QScrollArea;
class QSlider;
class QToolBar;
class QToolButton;

// 打印预览: shows one rendered report, zooms, pages, sets up the printer and prints. Not modal: a new one
// opens for every report, as a window of the modal window in front so it can be used while that is
// open, and frees itself when closed.
class TVornPreview : public QWidget {
    Q_OBJECT
public:
    explicit TVornPreview(std::shared_ptr<const report::Document> pages, QWidget* parent = nullptr);
    ~TVornPreview() override;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr;    // fit the page height
    QToolButton* ToolButton2 = nullptr;    // fit the page width
    QToolButton* ToolButton3 = nullptr;    // 100 %
    QSlider* TrackBar1 = nullptr;          // 0..100, zoom = 2 x position
    QToolButton* ToolButton5 = nullptr;    // first page
    QToolButton* ToolButton6 = nullptr;    // previous page
    QToolButton* ToolButton7 = nullptr;    // next page
    QToolButton* ToolButton8 = nullptr;    // last page
    QToolButton* ToolButton10 = nullptr;   // printer and page setup
    QToolButton* ToolButton11 = nullptr;   // print
    QPushButton* BitBtn1 = nullptr;        // close
    QScrollArea* QRPreview1 = nullptr;     // the page view

    void ToolButton1Click();   // fit the page height
    void ToolButton2Click();   // fit the page width
    void ToolButton3Click();   // 100 %
    void TrackBar1Change();   // 0..100, zoom = 2 x position
    void ToolButton5Click();   // first page
    void ToolButton6Click();   // previous page
    void ToolButton7Click();   // next page
    void ToolButton8Click();   // last page
    void ToolButton10Click();   // printer and page setup
    void ToolButton11Click();   // print
    void BitBtn1Click();   // 关闭

    // Zoom in per cent; values outside 2..2000 are ignored.
    int zoom() const { return zoom_; }
    void setZoom(int percent);
    // 1-based; a page outside 1..pageCount() is ignored. A new page shows from its top left corner.
    int pageNumber() const { return page_; }
    void setPageNumber(int page);
    int pageCount() const;

    const report::Document& document() const { return *doc_; }
    // The printer the report prints on, set to the report's paper and to the printer or PDF file last
    // chosen in any preview's setup, when first used.
    QPrinter& printer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class PageView;
    QToolButton* addButton(const QString& name, const QString& hint, void (TVornPreview::*handler)());
    void adopt(QWidget* parent);
    QSizeF pageSizeAt100() const;   // in pixels

    std::shared_ptr<const report::Document> doc_;
    std::unique_ptr<QPrinter> printer_;
    PageView* view_ = nullptr;
    int zoom_ = 100;
    int page_ = 1;
};

// Opens a new preview of the rendered pages and returns at once (nullptr when there are no pages).
TVornPreview* ShowReportPreview(std::shared_ptr<const report::Document> pages);
