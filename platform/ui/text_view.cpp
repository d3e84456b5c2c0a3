/*
 * Lays text out for a box with a fixed-pitch font and turns laid-out text back into text for
 * copying. LayOutTextView first splits the text into lines and expands their tabs, because table
 * rows are recognised by the spaces in them. It then pads and wraps a block of table rows as one,
 * or a plain line on its own. Widths count code points, while cuts and table columns are byte
 * positions.
 */
#include "platform/ui/text_view.h"

#include <algorithm>
#include <vector>

namespace platform::ui_internal {

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter has
// width 1.
int Width(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// The byte where the `count`-th code point starts (or the end).
size_t ByteAt(const std::string& s, int count) {
    size_t i = 0;
    for (int seen = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && seen++ == count) break;
    return i;
}

// Where a table row's second column starts (after a run of two spaces), or 0.
size_t SecondColumn(const std::string& line) {
    // Leading spaces are skipped so that an indent is not taken for the gap. In "  F1  Help" the
    // text starts at 2, the gap at 4 and the column at 6.
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) return 0;
    const size_t gap = line.find("  ", start);
    if (gap == std::string::npos) return 0;
    const size_t column = line.find_first_not_of(' ', gap);
    return column == std::string::npos ? 0 : column;
}

// A row of the table above: its second column starts where the table's does
// (a key name that fills its column leaves a single space).
bool RowOf(const std::string& line, size_t column) {
    if (SecondColumn(line) == column) return true;
    // With column 4, "Ctl Copy" is a row: a space at 3, text at 4, and text before the space. The
    // last test keeps a merely indented line out.
    return column > 0 && line.size() > column && line[column - 1] == ' ' && line[column] != ' ' &&
           line.find_first_not_of(' ') < column - 1;
}

// A tab adds at least one space: "abc" and a tab reach width 8, eight characters and a tab reach
// 16.
std::string ExpandTabs(const std::string& line) {
    std::string out;
    for (char c : line)
        if (c == '\t') do
                out += ' ';
            while (Width(out) % 8 != 0);
        else
            out += c;
    return out;
}

// Needs `columns` of at least 1, so that every cut takes something off `rest` and the loop ends.
void Wrap(const std::string& line, int columns, std::vector<std::string>& out) {
    std::string rest = line;
    while (Width(rest) > columns) {
        size_t cut = ByteAt(rest, columns);
        // The search includes the byte at the cut itself, so "hello world" at 5 columns breaks
        // right after "hello". A word longer than the line is cut at the limit.
        const size_t space = rest.rfind(' ', cut);
        if (space != std::string::npos && space > 0) cut = space;
        out.push_back(rest.substr(0, cut));
        rest = rest.substr(cut);
        rest.erase(0, std::min(rest.find_first_not_of(' '), rest.size()));
    }
    out.push_back(rest);
}

}  // namespace

std::string LayOutTextView(const std::string& text, int columns, bool centred) {
    columns = std::max(columns, 1);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(ExpandTabs(line));
        if (end == text.size()) break;
        start = end + 1;
    }
    std::string out;
    auto put = [&](const std::string& line, int pad) {
        if (!out.empty()) out += '\n';
        out += std::string(static_cast<size_t>(std::max(0, pad)), ' ') + line;
    };
    for (size_t i = 0; i < lines.size();) {
        const size_t column = SecondColumn(lines[i]);
        if (column > 0) {
            // The table's rows share one indent: the widest decides it.
            size_t j = i + 1;
            int widest = Width(lines[i]);
            while (j < lines.size() && RowOf(lines[j], column))
                widest = std::max(widest, Width(lines[j++]));
            // With 40 columns and a widest row of 30 the pad is 5, and the 35 columns left still
            // hold every row unwrapped.
            const int pad = centred && widest < columns ? (columns - widest) / 2 : 0;
            for (; i < j; ++i) {
                std::vector<std::string> pieces;
                Wrap(lines[i], columns - pad, pieces);
                for (const std::string& p : pieces) put(p, pad);
            }
            continue;
        }
        std::vector<std::string> pieces;
        Wrap(lines[i], columns, pieces);
        for (const std::string& p : pieces)
            put(p, centred && !p.empty() ? (columns - Width(p)) / 2 : 0);
        ++i;
    }
    return out;
}

// Line breaks made by wrapping stay in the copy; a line of spaces alone becomes an empty one.
std::string TextViewCopy(const std::string& laidOut) {
    std::string out;
    size_t start = 0;
    while (start <= laidOut.size()) {
        size_t end = laidOut.find('\n', start);
        if (end == std::string::npos) end = laidOut.size();
        const std::string line = laidOut.substr(start, end - start);
        const size_t first = line.find_first_not_of(' ');
        out += first == std::string::npos ? std::string() : line.substr(first);
        if (end == laidOut.size()) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace platform::ui_internal
