#pragma once
// Rows of the input table.
//
// TableRow is one row as its own value: a name and its cell texts (Length,
// Acceleration, Deceleration, Vinit, Vlimit, Vexit, InitStopTime, EndStopTime,
// Visibility, Reaction time).  The table holds texts; they are parsed only by
// the run.
//
// TableRows is the whole table in compact form: every name and cell text one
// after another in a single buffer, plus one 32-bit end offset per field and
// one 32-bit start per row.  A row costs 8 bytes and a cell 4 bytes beside
// its text, so a table read from a file stays a small multiple of the file's
// size whatever its shape (millions of empty cells, millions of tiny lines).
// Rows are read in place through TableRowView, valid until the table changes.

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

struct TableRow {
    std::string Name;
    std::vector<std::string> Cells;

    bool operator==(const TableRow&) const = default;
};

class TableRows;

// A forward iterator over a container read by index, whose elements are
// values made on the fly (views into the table's buffer).
template <typename Container, typename Value>
class IndexIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Value;

    IndexIterator() = default;
    IndexIterator(const Container* container, std::size_t index) : container_(container), index_(index) {}
    Value operator*() const { return (*container_)[index_]; }
    IndexIterator& operator++() {
        ++index_;
        return *this;
    }
    IndexIterator operator++(int) {
        IndexIterator old = *this;
        ++index_;
        return old;
    }
    bool operator==(const IndexIterator& other) const { return index_ == other.index_; }

private:
    const Container* container_ = nullptr;
    std::size_t index_ = 0;
};

// The cells of one row of a TableRows.
class TableCells {
public:
    using iterator = IndexIterator<TableCells, std::string_view>;
    using const_iterator = iterator;
    using value_type = std::string_view;

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::string_view operator[](std::size_t i) const;
    // Throws std::out_of_range past the last cell.
    std::string_view at(std::size_t i) const;
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, count_); }

    std::vector<std::string> ToVector() const;
    bool operator==(const TableCells& other) const;
    bool operator==(const std::vector<std::string>& other) const;

private:
    friend class TableRows;
    TableCells(const TableRows* rows, std::size_t firstField, std::size_t count)
        : rows_(rows), first_(firstField), count_(count) {}
    const TableRows* rows_ = nullptr;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

// One row of a TableRows, read in place.
struct TableRowView {
    std::string_view Name;
    TableCells Cells;

    TableRow ToRow() const;
    bool operator==(const TableRowView& other) const { return Name == other.Name && Cells == other.Cells; }
    bool operator==(const TableRow& other) const { return Name == other.Name && Cells == other.Cells; }
};

class TableRows {
public:
    using iterator = IndexIterator<TableRows, TableRowView>;
    using const_iterator = iterator;
    using value_type = TableRowView;

    // The most text and the most fields (names and cells) a table holds.
    static constexpr std::size_t kMaxChars = 0xFFFFFFFFu;
    static constexpr std::size_t kMaxFields = 0xFFFFFFFFu;

    TableRows() = default;
    TableRows(std::initializer_list<TableRow> rows);
    // Implicit, so that rows built as a vector can be passed where a table is taken.
    TableRows(const std::vector<TableRow>& rows);  // NOLINT(google-explicit-constructor)

    std::size_t size() const { return rowFirst_.size(); }
    bool empty() const { return rowFirst_.empty(); }
    TableRowView operator[](std::size_t i) const;
    // Throws std::out_of_range past the last row.
    TableRowView at(std::size_t i) const;
    TableRowView back() const { return (*this)[size() - 1]; }
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, size()); }

    // Room for this many rows, fields (names and cells) and characters.
    void reserve(std::size_t rows, std::size_t fields, std::size_t chars);
    void clear();
    void push_back(const TableRow& row);
    // Building row by row: a new row with no cells, then cells of the last
    // row.  Both throw std::length_error past kMaxChars or kMaxFields.
    void StartRow(std::string_view name);
    void AddCell(std::string_view text);  // the table must not be empty

    // How Insert, Erase and Move name the rows: each keeps its name, or every
    // row (an inserted one too, whatever name it was given) is named "T" +
    // its index afterwards, as Renumber does, in the same pass.
    enum class Naming { Keep, Renumber };

    // Editing; each rebuilds the storage once.  Indices must be in range.
    void Insert(std::size_t index, std::string_view name, std::span<const std::string> cells,
                Naming naming = Naming::Keep);
    void Erase(std::size_t index, Naming naming = Naming::Keep);
    // Moves row `from` so that it stands at `to` afterwards.
    void Move(std::size_t from, std::size_t to, Naming naming = Naming::Keep);
    void SetCells(std::size_t index, std::span<const std::string> cells);
    // Names every row "T" + its index.  Leaves the storage alone when every
    // row already has that name.
    void Renumber();

    std::vector<TableRow> ToVector() const;
    // Bytes the table holds on the heap (capacities, not sizes).
    std::size_t StorageBytes() const {
        return chars_.capacity() + 4 * (fieldEnds_.capacity() + rowFirst_.capacity());
    }

    bool operator==(const TableRows& other) const = default;
    friend bool operator==(const TableRows& rows, const std::vector<TableRow>& other);

private:
    friend class TableCells;
    std::string_view Field(std::size_t f) const {
        const std::size_t begin = f == 0 ? 0 : fieldEnds_[f - 1];
        return std::string_view(chars_).substr(begin, fieldEnds_[f] - begin);
    }
    void AddField(std::string_view text);
    // Appends row `row` of `other`; renumbered, it is named after its index here.
    void AppendRowOf(const TableRows& other, std::size_t row, Naming naming = Naming::Keep);
    // The characters of the storage once the names are those of `naming`
    // for `rows` rows, besides `extra` new characters.
    std::size_t CharsAfter(Naming naming, std::size_t rows, std::size_t extra) const;

    std::string chars_;                    // every field's text, one after another
    std::vector<std::uint32_t> fieldEnds_;  // end of each field in chars_; a row's name is its first field
    std::vector<std::uint32_t> rowFirst_;   // index of each row's name field
};

// A fingerprint of the table's names and cells: equal tables give equal
// fingerprints, and an edit changes it (short of a 64-bit collision).
std::uint64_t TableFingerprint(const TableRows& rows);

// A table made by `produce(sink)`, called twice: once into a counter, so
// that the storage is taken once and exactly, then into the table.  The sink
// has Row(name), Cell(text) and HasRow() (a row has been started).
template <typename Produce>
TableRows BuildTableRows(const Produce& produce) {
    struct Counter {
        std::size_t rows = 0, fields = 0, chars = 0;
        bool HasRow() const { return rows > 0; }
        void Row(std::string_view name) {
            ++rows;
            Cell(name);
        }
        void Cell(std::string_view text) {
            ++fields;
            chars += text.size();
        }
    } count;
    produce(count);
    TableRows table;
    table.reserve(count.rows, count.fields, count.chars);
    struct Filler {
        TableRows& rows;
        bool HasRow() const { return !rows.empty(); }
        void Row(std::string_view name) { rows.StartRow(name); }
        void Cell(std::string_view text) { rows.AddCell(text); }
    } fill{table};
    produce(fill);
    return table;
}

// Test output: the rows as "name;cell;..." lines.
void PrintTo(const TableRows& rows, std::ostream* os);
void PrintTo(const TableRowView& row, std::ostream* os);

}  // namespace vantrel
