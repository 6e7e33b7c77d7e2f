/*
 * Keeps a table's texts in one character buffer, with an index of where each field ends and an
 * index of the field at which each row starts; a row's name is its first field and its cells
 * follow. Rows are read through views that point into this storage, so changing the table
 * invalidates them. StartRow and AddCell append at the end. Insert, Erase, Move, SetCells and
 * Renumber build a second table in the new order and move it in last, so an exception while
 * building leaves the old one untouched.
 */
#include "inputs/TableRow.h"

#include "common/Names.h"
#include <ostream>
#include <stdexcept>

namespace vantrel {


std::string_view TableCells::operator[](std::size_t i) const { return rows_->Field(first_ + i); }

// The check matters because fields of all rows are contiguous: one cell past the end of a row is
// the name of the next row, not an error.
std::string_view TableCells::at(std::size_t i) const {
    if (i >= count_) throw std::out_of_range("cell index out of range");
    return (*this)[i];
}

std::vector<std::string> TableCells::ToVector() const {
    std::vector<std::string> out;
    out.reserve(count_);
    for (std::string_view cell : *this) out.emplace_back(cell);
    return out;
}

bool TableCells::operator==(const TableCells& other) const {
    if (count_ != other.count_) return false;
    for (std::size_t i = 0; i < count_; ++i)
        if ((*this)[i] != other[i]) return false;
    return true;
}

bool TableCells::operator==(const std::vector<std::string>& other) const {
    if (count_ != other.size()) return false;
    for (std::size_t i = 0; i < count_; ++i)
        if ((*this)[i] != other[i]) return false;
    return true;
}

// Copies the texts, so the result stays usable after the table changes or is gone.
TableRow TableRowView::ToRow() const { return TableRow{std::string(Name), Cells.ToVector()}; }

TableRows::TableRows(std::initializer_list<TableRow> rows) {
    for (const auto& row : rows) push_back(row);
}

// Measures first, then fills: each row counts one field for its name plus one per cell, so the
// storage is taken once.
TableRows::TableRows(const std::vector<TableRow>& rows) {
    std::size_t fields = 0, chars = 0;
    for (const auto& row : rows) {
        fields += 1 + row.Cells.size();
        chars += row.Name.size();
        for (const auto& cell : row.Cells) chars += cell.size();
    }
    reserve(rows.size(), fields, chars);
    for (const auto& row : rows) push_back(row);
}

TableRowView TableRows::operator[](std::size_t i) const {
    const std::size_t first = rowFirst_[i];
    // A row ends where the next one starts, the last one at the end of the fields. With rows T0
    // (a, b) and T1 (c), rowFirst_ is {0, 3} and there are 5 fields: row 0 has 3 - 0 - 1 = 2
    // cells, row 1 has 5 - 3 - 1 = 1.
    const std::size_t next = i + 1 < rowFirst_.size() ? rowFirst_[i + 1] : fieldEnds_.size();
    return TableRowView{Field(first), TableCells(this, first + 1, next - first - 1)};
}

TableRowView TableRows::at(std::size_t i) const {
    if (i >= size()) throw std::out_of_range("row index out of range");
    return (*this)[i];
}

// `fields` counts the names as well as the cells.
void TableRows::reserve(std::size_t rows, std::size_t fields, std::size_t chars) {
    rowFirst_.reserve(rows);
    fieldEnds_.reserve(fields);
    chars_.reserve(chars);
}

void TableRows::clear() {
    // Give the memory back: a table read from a large file may be replaced
    // by a small one.
    std::string().swap(chars_);
    std::vector<std::uint32_t>().swap(fieldEnds_);
    std::vector<std::uint32_t>().swap(rowFirst_);
}

void TableRows::AddField(std::string_view text) {
    // Compares with the room left instead of adding the sizes, so the sum cannot wrap around. Both
    // checks come before anything is appended.
    if (fieldEnds_.size() >= kMaxFields || text.size() > kMaxChars - chars_.size())
        throw std::length_error("The table is too large");
    chars_.append(text);
    fieldEnds_.push_back(static_cast<std::uint32_t>(chars_.size()));
}

void TableRows::StartRow(std::string_view name) {
    if (fieldEnds_.size() >= kMaxFields) throw std::length_error("The table is too large");
    // Taken before AddField, which makes the name the field at this index. The row is recorded
    // after it, so a name refused as too large leaves no row behind.
    const auto first = static_cast<std::uint32_t>(fieldEnds_.size());
    AddField(name);
    rowFirst_.push_back(first);
}

// The cell joins the row started last, so StartRow must come first.
void TableRows::AddCell(std::string_view text) { AddField(text); }

void TableRows::push_back(const TableRow& row) {
    StartRow(row.Name);
    for (const auto& cell : row.Cells) AddCell(cell);
}

void TableRows::AppendRowOf(const TableRows& other, std::size_t row, Naming naming) {
    const TableRowView view = other[row];
    // size() is still the count without the new row, which is the index that row gets.
    if (naming == Naming::Renumber) StartRow(SectionName(size()));
    else StartRow(view.Name);
    for (std::string_view cell : view.Cells) AddCell(cell);
}

namespace {

// The characters of the names "T0" .. "T" + (count - 1): a letter and a digit
// each, one more digit from 10 on, another from 100 on, ...
std::size_t SectionNamesChars(std::size_t count) {
    // For 12 names: 2 * 12 = 24, plus 12 - 10 = 2 for the second digits of T10 and T11, 26 in all.
    std::size_t chars = 2 * count;
    for (std::size_t from = 10; from < count; from *= 10) chars += count - from;
    return chars;
}

}  // namespace

// Characters to reserve for a rebuilt table of `rows` rows. When renumbering, the old names are
// taken off and the new ones added, so `extra` must then leave out any name. Texts a rebuild drops
// are still counted, which makes the result an upper bound there.
std::size_t TableRows::CharsAfter(Naming naming, std::size_t rows, std::size_t extra) const {
    std::size_t chars = chars_.size() + extra;
    if (naming == Naming::Renumber) {
        for (const std::uint32_t first : rowFirst_) chars -= Field(first).size();
        chars += SectionNamesChars(rows);
    }
    return chars;
}

void TableRows::Insert(std::size_t index, std::string_view name, std::span<const std::string> cells, Naming naming) {
    TableRows out;
    std::size_t extra = naming == Naming::Renumber ? 0 : name.size();
    for (const auto& cell : cells) extra += cell.size();
    out.reserve(size() + 1, fieldEnds_.size() + 1 + cells.size(), CharsAfter(naming, size() + 1, extra));
    // Runs one step past the last row so that an `index` equal to size() appends. When
    // renumbering, the rows after the new one shift by themselves, since AppendRowOf numbers by
    // the rows already in `out`.
    for (std::size_t i = 0; i <= size(); ++i) {
        if (i == index) {
            if (naming == Naming::Renumber) out.StartRow(SectionName(index));
            else out.StartRow(name);
            for (const auto& cell : cells) out.AddCell(cell);
        }
        if (i < size()) out.AppendRowOf(*this, i, naming);
    }
    *this = std::move(out);
}

void TableRows::Erase(std::size_t index, Naming naming) {
    TableRows out;
    out.reserve(size(), fieldEnds_.size(), CharsAfter(naming, size() - 1, 0));
    for (std::size_t i = 0; i < size(); ++i)
        if (i != index) out.AppendRowOf(*this, i, naming);
    *this = std::move(out);
}

// `to` is the row's index in the finished order, not a gap in the old one.
void TableRows::Move(std::size_t from, std::size_t to, Naming naming) {
    // A row that stays in place still has the table renumbered when asked.
    if (from == to) {
        if (naming == Naming::Renumber) Renumber();
        return;
    }
    TableRows out;
    out.reserve(size(), fieldEnds_.size(), CharsAfter(naming, size(), 0));
    // The order without the moved row, with the row put back at `to`.
    for (std::size_t i = 0, placed = 0; placed < size(); ++placed) {
        if (placed == to) {
            out.AppendRowOf(*this, from, naming);
            continue;
        }
        // `i` walks the old rows and steps over the moved one. Moving 0 to 2 in A B C D places B,
        // C, then A at `to`, then D.
        if (i == from) ++i;
        out.AppendRowOf(*this, i++, naming);
    }
    *this = std::move(out);
}

void TableRows::SetCells(std::size_t index, std::span<const std::string> cells) {
    TableRows out;
    // Old cells of the row are counted along with the new ones: slightly too much, but no second
    // pass is needed.
    std::size_t chars = chars_.size();
    for (const auto& cell : cells) chars += cell.size();
    out.reserve(size(), fieldEnds_.size() + cells.size(), chars);
    for (std::size_t i = 0; i < size(); ++i) {
        if (i == index) {
            out.StartRow((*this)[i].Name);
            for (const auto& cell : cells) out.AddCell(cell);
        } else {
            out.AppendRowOf(*this, i);
        }
    }
    *this = std::move(out);
}

void TableRows::Renumber() {
    // Looks for the first misnamed row; a table already in order is not rebuilt.
    std::size_t row = 0;
    while (row < size() && Field(rowFirst_[row]) == SectionName(row)) ++row;
    if (row == size()) return;
    TableRows out;
    out.reserve(size(), fieldEnds_.size(), CharsAfter(Naming::Renumber, size(), 0));
    for (std::size_t i = 0; i < size(); ++i) out.AppendRowOf(*this, i, Naming::Renumber);
    *this = std::move(out);
}

std::vector<TableRow> TableRows::ToVector() const {
    std::vector<TableRow> out;
    out.reserve(size());
    for (const TableRowView row : *this) out.push_back(row.ToRow());
    return out;
}

bool operator==(const TableRows& rows, const std::vector<TableRow>& other) {
    if (rows.size() != other.size()) return false;
    for (std::size_t i = 0; i < other.size(); ++i)
        if (!(rows[i] == other[i])) return false;
    return true;
}

// Signature by which GoogleTest prints a value; a row shows as "T0;10;5" in quotes, with
// separators inside texts not escaped.
void PrintTo(const TableRowView& row, std::ostream* os) {
    *os << '"' << row.Name;
    for (std::string_view cell : row.Cells) *os << ';' << cell;
    *os << '"';
}

void PrintTo(const TableRows& rows, std::ostream* os) {
    *os << '{';
    bool first = true;
    for (const TableRowView row : rows) {
        if (!first) *os << ", ";
        first = false;
        PrintTo(row, os);
    }
    *os << '}';
}

namespace {

// FNV-1a, 64 bits.
void Mix(std::uint64_t& h, std::string_view bytes) {
    for (const char c : bytes) {
        // Plain char may be signed; without the cast, a byte above 127 would extend its sign into
        // the upper bits of the hash.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
}

// Each text after its length, so that no two tables give the same bytes.
void MixCount(std::uint64_t& h, std::size_t n) {
    const std::uint64_t v = n;
    // Low byte first and always eight bytes, so the result depends on neither byte order nor the
    // width of size_t.
    for (int b = 0; b < 8; ++b) {
        h ^= (v >> (8 * b)) & 0xFFu;
        h *= 1099511628211ULL;
    }
}

void MixText(std::uint64_t& h, std::string_view text) {
    MixCount(h, text.size());
    Mix(h, text);
}

}  // namespace

// Counts are mixed in beside the texts, so that a row T0 with the cell T1 feeds other bytes than
// two rows T0 and T1 without cells. Different tables may still share a 64-bit value, so equal
// fingerprints do not prove equal tables.
std::uint64_t TableFingerprint(const TableRows& rows) {
    std::uint64_t h = 14695981039346656037ULL;
    MixCount(h, rows.size());
    for (const TableRowView row : rows) {
        MixText(h, row.Name);
        MixCount(h, row.Cells.size());
        for (const std::string_view cell : row.Cells) MixText(h, cell);
    }
    return h;
}

}  // namespace vantrel
