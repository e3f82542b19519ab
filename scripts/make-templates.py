#!/usr/bin/python3
"""Writes the template workbooks the program offers in its folder 模板文件: one for the product import and
one per line-import mode, row 1 headed with the columns the import reads. The build runs it with the
output folder as its argument; --sample adds one filled-in line under each heading (what the tests import).
Needs Debian's python3-xlwt."""

import os
import sys
import xlwt

TEMPLATES = {
    "商品信息导入.xls": (
        ["商品编号", "商品名称", "单位", "库存数量", "商品类型", "规格型号", "颜色", "最低库存", "预设进价",
         "预设售价", "提成金额", "生产厂商", "备注"],
        ["SP0001", "示例商品", "个", 10, "成品", "标准", "红", 2, 5, 8, 0.5, "示例厂商", "示例"],
    ),
    "进货单导入.xls": (
        ["商品编号", "商品名称", "单位", "规格型号", "颜色", "单价", "数量", "总金额"],
        ["SP0001", "示例商品", "个", "标准", "红", 5, 10, 50],
    ),
    "销售单导入.xls": (
        ["商品编号", "商品名称", "单位", "规格型号", "颜色", "单价", "折扣率", "数量", "总金额"],
        ["SP0001", "示例商品", "个", "标准", "红", 8, 1, 10, 80],
    ),
    "调拨单导入.xls": (
        ["商品编号", "商品名称", "单位", "规格型号", "颜色", "数量"],
        ["SP0001", "示例商品", "个", "标准", "红", 10],
    ),
    "领料单导入.xls": (
        ["商品编号", "商品名称", "单位", "规格型号", "颜色", "数量"],
        ["SP0001", "示例商品", "个", "标准", "红", 10],
    ),
}


def write(folder, name, titles, sample):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Sheet1")
    for col, title in enumerate(titles):
        sheet.write(0, col, title)
    if sample:
        for col, value in enumerate(sample):
            sheet.write(1, col, value)
    book.save(os.path.join(folder, name))


def main(argv):
    args = [a for a in argv if a != "--sample"]
    if len(args) != 1:
        sys.stderr.write("usage: make-templates.py [--sample] FOLDER\n")
        return 2
    folder = args[0]
    os.makedirs(folder, exist_ok=True)
    for name, (titles, sample) in TEMPLATES.items():
        write(folder, name, titles, sample if "--sample" in argv else None)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
