// The Options command's sheet: Provider Information, the two data-entry pages, the default print
// options, the submitter information and Security, in that order.
#pragma once

#include <memory>

class CMySheet;
class QWidget;

std::unique_ptr<CMySheet> CreateOptionsSheet(QWidget* parent);
// Runs the sheet; whatever the answer, the current group's name becomes the one on the
// Provider Information page. True after OK.
bool RunOptionsSheet(QWidget* parent);
