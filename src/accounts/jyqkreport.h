/*
 * Declares a print form that Prepare fills for a period from a dataset, and two functions taking
 * the same arguments, one returning a rendered document, the other a preview pointer.
 */
#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// 经营情况表: the operating statement's lines in order with both figures; no closing line.
class TjyqkreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TjyqkreportForm(QWidget* parent = nullptr);

    report::ListReport List;
    // A reference member, initialised after List because it is declared after it.
    report::Report& QuickRep1;

    void Prepare(const QString& from, const QString& to, const db::Dataset& lines);
};

std::shared_ptr<const report::Document> RenderOperatingStatement(const QString& from, const QString& to, const db::Dataset& lines);
TVornPreview* PrintOperatingStatement(const QString& from, const QString& to, const db::Dataset& lines);
