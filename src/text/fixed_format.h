#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// An item for a template field: a number for a "#" field, a text for a "&" field.
using TemplateItem = std::variant<double, std::string>;

// Lays out items through a fixed-format template: "#" digit positions, "." the point of a number field,
// "+" right before the first "#" a sign position, "&" a text field; everything else is copied. A number
// too wide for its field is written after the overflow marker "%" (an infinity as "%INF", a NaN as
// "%NAN"). The text ends at the first field that has no item of its kind. Returns code-page-437 bytes.
std::string formatTemplate(std::string_view pattern, std::initializer_list<TemplateItem> items);

// The engineering display of a value: nine characters, a number scaled into 0.000 to 999.999 and a
// prefix letter (p n micro m blank k M G), unless the number overflows its field.
std::string engineeringText(double value);
