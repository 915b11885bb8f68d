#include "framework/core/MainGameUtils.h"

#include <cctype>

#include "engine/core/Screen.h"

namespace Quofen {
namespace {

using namespace std::chrono;

struct Cursor {
    std::string_view text;
    size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    bool Eat(char c) {
        if (AtEnd() || text[pos] != c) return false;
        ++pos;
        return true;
    }
    void SkipBlanks() {
        while (!AtEnd() && text[pos] == ' ') ++pos;
    }
    // Between minDigits and maxDigits decimal digits.
    std::optional<int> Number(size_t minDigits, size_t maxDigits) {
        size_t start = pos;
        int value = 0;
        while (!AtEnd() && pos - start < maxDigits && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            value = value * 10 + (text[pos] - '0');
            ++pos;
        }
        if (pos - start < minDigits) {
            pos = start;
            return std::nullopt;
        }
        return value;
    }
};

std::optional<MainGameUtils::DateTime> Make(int y, int mo, int d, int h, int mi, int s) {
    year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (y < 1 || !ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    return MainGameUtils::DateTime(sys_days(ymd)) + hours{h} + minutes{mi} + seconds{s};
}

// "HH:mm[:ss][ AM|PM]" after the date; true with everything read.
bool ReadTime(Cursor& c, int& h, int& mi, int& s) {
    auto hh = c.Number(1, 2);
    if (!hh || !c.Eat(':')) return false;
    auto mm = c.Number(2, 2);
    if (!mm) return false;
    int ss = 0;
    if (c.Eat(':')) {
        auto v = c.Number(2, 2);
        if (!v) return false;
        ss = *v;
    }
    h = *hh;
    mi = *mm;
    s = ss;
    c.SkipBlanks();
    if (c.AtEnd()) return true;
    std::string_view rest = c.text.substr(c.pos);
    const bool am = rest == "AM" || rest == "am";
    const bool pm = rest == "PM" || rest == "pm";
    if (!am && !pm) return false;
    if (h < 1 || h > 12) return false;
    if (am && h == 12) h = 0;
    if (pm && h != 12) h += 12;
    c.pos = c.text.size();
    return true;
}

std::optional<MainGameUtils::DateTime> ParseGeneral(std::string_view text) {
    Cursor c{text};
    c.SkipBlanks();
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    size_t start = c.pos;
    auto first = c.Number(1, 4);
    if (!first) return std::nullopt;
    if (c.pos - start == 4 && c.Eat('-')) {
        // ISO: yyyy-MM-dd[(T| )HH:mm[:ss]]
        y = *first;
        auto m = c.Number(1, 2);
        if (!m || !c.Eat('-')) return std::nullopt;
        auto dd = c.Number(1, 2);
        if (!dd) return std::nullopt;
        mo = *m;
        d = *dd;
        if (!c.AtEnd() && (c.text[c.pos] == 'T' || c.text[c.pos] == ' ')) {
            ++c.pos;
            c.SkipBlanks();
            if (!c.AtEnd() && !ReadTime(c, h, mi, s)) return std::nullopt;
        }
    } else {
        // MM/dd/yyyy[ time]
        if (c.pos - start > 2 || !c.Eat('/')) return std::nullopt;
        mo = *first;
        auto dd = c.Number(1, 2);
        if (!dd || !c.Eat('/')) return std::nullopt;
        d = *dd;
        auto yy = c.Number(4, 4);
        if (!yy) return std::nullopt;
        y = *yy;
        c.SkipBlanks();
        if (!c.AtEnd() && !ReadTime(c, h, mi, s)) return std::nullopt;
    }
    c.SkipBlanks();
    if (!c.AtEnd()) return std::nullopt;
    return Make(y, mo, d, h, mi, s);
}

}  // namespace

MainGameUtils::DateTime MainGameUtils::ZeroDate() { return DateTime(sys_days(year{1} / January / 1)); }

MainGameUtils::DateTime MainGameUtils::ReverseStringToDateTime(std::string_view dateString) {
    if (dateString.empty()) return ZeroDate();
    return ParseGeneral(dateString).value_or(ZeroDate());
}

MainGameUtils::DateTime MainGameUtils::TryParseDateTime(std::string_view dateString) {
    if (dateString.size() != 10 || dateString[2] != '/' || dateString[5] != '/') return ZeroDate();
    Cursor c{dateString};
    auto mo = c.Number(2, 2);
    c.Eat('/');
    auto d = c.Number(2, 2);
    c.Eat('/');
    auto y = c.Number(4, 4);
    if (!mo || !d || !y || !c.AtEnd()) return ZeroDate();
    return Make(*y, *mo, *d, 0, 0, 0).value_or(ZeroDate());
}

float MainGameUtils::DeviceRatio(int width, int height) {
    if (width <= 0) return 0;
    return static_cast<float>(height) / static_cast<float>(width);
}
float MainGameUtils::HeightMultiplier(int width, int height) {
    if (width <= 0 || DeviceRatio(width, height) < 1.6f) return 1;
    return static_cast<float>(height) * 9.0f / (static_cast<float>(width) * 16.0f);
}
float MainGameUtils::WidthMultiplier(int width, int height) {
    if (height <= 0 || width <= 0 || DeviceRatio(width, height) >= 1.6f) return 1;
    return static_cast<float>(width) * 16.0f / (static_cast<float>(height) * 9.0f);
}

float MainGameUtils::deviceRatio() { return DeviceRatio(engine::Screen::width(), engine::Screen::height()); }
bool MainGameUtils::isTablet() { return deviceRatio() < 1.6f; }
float MainGameUtils::deviceHeightMultiplier() {
    return HeightMultiplier(engine::Screen::width(), engine::Screen::height());
}
float MainGameUtils::deviceWidthMultiplier() {
    return WidthMultiplier(engine::Screen::width(), engine::Screen::height());
}

}  // namespace Quofen
