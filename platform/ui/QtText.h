// Texts between the engines' std::string (UTF-8) and the widgets' QString, in the short form the
// dialogs use on nearly every line.
#pragma once

#include <QString>

#include <string>

namespace qv::ui {

inline QString q(const std::string& text) { return QString::fromStdString(text); }
inline std::string s(const QString& text) { return text.toStdString(); }

}  // namespace qv::ui
