#pragma once
#include <QDialog>

class QTabWidget;
class SplitBundleQuery;
class SplitBundleTab;

// 拆分/捆绑: a split (one product taken apart into the lines) or a bundle (the lines made into one
// product) of one warehouse, each on its own tab and posted when saved; the third tab lists and re-prints
// the stored documents.
class TcfkbForm : public QDialog {
    Q_OBJECT
public:
    explicit TcfkbForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    SplitBundleTab* TabSheet1 = nullptr;     // 拆分商品
    SplitBundleTab* TabSheet2 = nullptr;     // 捆绑商品
    SplitBundleQuery* TabSheet3 = nullptr;   // 拆分/捆绑查询

    // The openers' preparation of all three tabs, then shown modally.
    void OpenSplitBundle();
    void PageControl1Change();
    void reject() override;   // the close box: nothing asked, datasets closed

private:
    void CloseDatasets();
};

// The main window's "拆分捆绑" and the current-stock window's.
void OpenCfkb();
