#include "inputs/TableEdits.h"

#include <span>
#include <stdexcept>
#include <type_traits>

#include "common/Names.h"

namespace vantrel {

namespace {

// An edit applied to a table it was not made for: refused, the table untouched.
constexpr const char* kNotThisTable = "The input table does not match the change to undo or redo";

bool IsSectionName(std::string_view name, std::size_t index) {
    // Short names fit the string's own buffer: no allocation per row.
    return name.size() >= 2 && name[0] == 'T' && name == SectionName(index);
}

// How the rows of a rebuilt table are named: as they were, "T" + their index,
// or "T" + their index except the rows a RowNames lists.
enum class Rule { Keep, Renumber, Except };

// Writes rows one after another under a naming rule; the rows come in the
// order of the new table (k = 0, 1, ...).
template <typename Sink>
class RowWriter {
public:
    RowWriter(Sink& sink, Rule rule, const RowNames* except) : sink_(sink), rule_(rule), except_(except) {}

    void Put(TableRowView row) {
        const std::size_t k = next_++;
        switch (rule_) {
            case Rule::Keep: sink_.Row(row.Name); break;
            case Rule::Renumber: PutNumbered(k); break;
            case Rule::Except:
                while (listed_ < except_->size() && except_->Row(listed_) < k) ++listed_;
                if (listed_ < except_->size() && except_->Row(listed_) == k) sink_.Row(except_->Name(listed_));
                else PutNumbered(k);
                break;
        }
        for (std::string_view cell : row.Cells) sink_.Cell(cell);
    }

private:
    void PutNumbered(std::size_t k) {
        scratch_ = SectionName(k);
        sink_.Row(scratch_);
    }

    Sink& sink_;
    Rule rule_;
    const RowNames* except_;
    std::size_t next_ = 0;
    std::size_t listed_ = 0;
    std::string scratch_;
};

// A new table written by `emit(writer)`: a first pass counts what it holds,
// so the storage is taken once and exactly.
template <typename Emit>
TableRows Build(Rule rule, const RowNames* except, const Emit& emit) {
    return BuildTableRows([&](auto& sink) {
        RowWriter<std::remove_reference_t<decltype(sink)>> writer(sink, rule, except);
        emit(writer);
    });
}

// Rows [at, at + count) of `rows`, names kept.
TableRows Slice(const TableRows& rows, std::size_t at, std::size_t count) {
    return Build(Rule::Keep, nullptr, [&](auto& w) {
        for (std::size_t i = at; i < at + count; ++i) w.Put(rows[i]);
    });
}

// `rows` with rows [at, at + count) replaced by `insert`.
TableRows Spliced(const TableRows& rows, std::size_t at, std::size_t count, const TableRows& insert, Rule rule,
                  const RowNames* except) {
    return Build(rule, except, [&](auto& w) {
        for (std::size_t i = 0; i < at; ++i) w.Put(rows[i]);
        for (const TableRowView row : insert) w.Put(row);
        for (std::size_t i = at + count; i < rows.size(); ++i) w.Put(rows[i]);
    });
}

// `rows` with row `from` moved so that it stands at `to`.
TableRows Moved(const TableRows& rows, std::size_t from, std::size_t to, Rule rule, const RowNames* except) {
    return Build(rule, except, [&](auto& w) {
        for (std::size_t k = 0; k < rows.size(); ++k) {
            std::size_t source = k;
            if (k == to) source = from;
            else if (from < to && k >= from && k < to) source = k + 1;
            else if (from > to && k > to && k <= from) source = k - 1;
            w.Put(rows[source]);
        }
    });
}

TableRows OneRow(std::string_view name, std::span<const std::string> cells) {
    TableRows rows;
    rows.StartRow(name);
    for (const std::string& cell : cells) rows.AddCell(cell);
    return rows;
}

// Rows [at, at + count) of the table replaced by the rows the edit holds, and
// the replaced rows held in their place: Redo and Undo are the same exchange,
// Redo renumbering the table when the operation does, Undo giving back the
// names the renumbering replaced.
class SpliceEdit : public TableEdit {
public:
    // `inTable` kWholeTable: the range is the whole table, whatever its size.
    static constexpr std::size_t kWholeTable = static_cast<std::size_t>(-1);

    SpliceEdit(std::string text, int selectedAfterRedo, int selectedAfterUndo, std::size_t at, std::size_t inTable,
               TableRows rows, bool renumber)
        : TableEdit(std::move(text), selectedAfterRedo, selectedAfterUndo),
          at_(at),
          inTable_(inTable),
          held_(std::move(rows)),
          renumber_(renumber) {}

    void Redo(InputTable& table) override {
        if (renumber_ && !namesKept_) {
            kept_ = RowNames::NotNumbered(table.Rows());
            namesKept_ = true;
        }
        Exchange(table, renumber_ ? Rule::Renumber : Rule::Keep);
    }
    void Undo(InputTable& table) override { Exchange(table, renumber_ ? Rule::Except : Rule::Keep); }
    std::size_t HeldBytes() const override { return held_.StorageBytes() + kept_.HeldBytes(); }

private:
    void Exchange(InputTable& table, Rule rule) {
        if (inTable_ == kWholeTable) {
            // A loaded table and the one it replaced: exchanged, not copied.
            table.SwapRows(held_);
            return;
        }
        const TableRows& rows = table.Rows();
        if (at_ > rows.size() || inTable_ > rows.size() - at_) throw std::logic_error(kNotThisTable);
        const std::size_t heldCount = held_.size();
        TableRows removed = Slice(rows, at_, inTable_);
        TableRows built = Spliced(rows, at_, inTable_, held_, rule, &kept_);
        table.SetRows(std::move(built));
        held_ = std::move(removed);
        inTable_ = heldCount;
    }

    std::size_t at_;
    std::size_t inTable_;  // rows of the range now in the table
    TableRows held_;       // the range's rows now out of the table
    bool renumber_;
    bool namesKept_ = false;
    RowNames kept_;  // names the renumbering replaced
};

// Row `from` moved to `to`, the table renumbered; Undo moves it back and
// gives back the names the renumbering replaced.
class MoveEdit : public TableEdit {
public:
    MoveEdit(std::string text, std::size_t from, std::size_t to)
        : TableEdit(std::move(text), static_cast<int>(to), static_cast<int>(from)), from_(from), to_(to) {}

    void Redo(InputTable& table) override {
        Check(table);
        if (!namesKept_) {
            kept_ = RowNames::NotNumbered(table.Rows());
            namesKept_ = true;
        }
        table.SetRows(Moved(table.Rows(), from_, to_, Rule::Renumber, nullptr));
    }
    void Undo(InputTable& table) override {
        Check(table);
        table.SetRows(Moved(table.Rows(), to_, from_, Rule::Except, &kept_));
    }
    std::size_t HeldBytes() const override { return kept_.HeldBytes(); }

private:
    void Check(const InputTable& table) const {
        const auto count = static_cast<std::size_t>(table.Count());
        if (from_ >= count || to_ >= count) throw std::logic_error(kNotThisTable);
    }

    std::size_t from_, to_;
    bool namesKept_ = false;
    RowNames kept_;
};

bool InRange(const InputTable& table, int index) { return index >= 0 && index < table.Count(); }

// The row as an edit's text names it: by its name, or by its place when it
// has none.
std::string NameOf(const InputTable& table, int index) {
    const std::string_view name = table.Row(index).Name;
    if (name.empty()) return "row " + std::to_string(index + 1);
    return std::string(name);
}

}  // namespace

RowNames RowNames::NotNumbered(const TableRows& rows) {
    RowNames out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string_view name = rows[i].Name;
        if (IsSectionName(name, i)) continue;
        out.rows_.push_back(static_cast<std::uint32_t>(i));
        out.names_.StartRow(name);
    }
    return out;
}

namespace {

std::unique_ptr<TableEdit> AddEdit(const InputTable& table, int selected, std::span<const std::string> cells) {
    if (selected < 0) {
        const auto at = static_cast<std::size_t>(table.Count());
        const std::string name = SectionName(at);
        return std::make_unique<SpliceEdit>("Add " + name, -1, -1, at, 0, OneRow(name, cells), false);
    }
    if (!InRange(table, selected)) return nullptr;
    const auto at = static_cast<std::size_t>(selected);
    const std::string name = SectionName(at);
    return std::make_unique<SpliceEdit>("Add " + name, selected + 1, selected, at, 0, OneRow(name, cells), true);
}

std::unique_ptr<TableEdit> ChangeEdit(const InputTable& table, int index, const std::vector<std::string>& changed) {
    const TableRowView row = table.Row(index);
    if (row.Cells.size() == changed.size()) {
        bool same = true;
        for (std::size_t c = 0; c < changed.size() && same; ++c) same = row.Cells[c] == changed[c];
        if (same) return nullptr;
    }
    return std::make_unique<SpliceEdit>("Change " + NameOf(table, index), index, index,
                                        static_cast<std::size_t>(index), 1, OneRow(row.Name, changed), false);
}

}  // namespace

std::unique_ptr<TableEdit> MakeAddEdit(const InputTable& table, int selected, const CellTexts& cells) {
    return AddEdit(table, selected, cells);
}

std::unique_ptr<TableEdit> MakeAddEdit(const InputTable& table, int selected, const CellTexts& cells,
                                       const std::string& gradient) {
    std::vector<std::string> withGradient(cells.begin(), cells.end());
    if (!gradient.empty()) withGradient.push_back(gradient);
    return AddEdit(table, selected, withGradient);
}

std::unique_ptr<TableEdit> MakeChangeEdit(const InputTable& table, int index, const CellTexts& cells) {
    if (!InRange(table, index)) return nullptr;
    // The row's gradient (a cell past the tenth) stays as it is.
    return ChangeEdit(table, index, ChangedCells(table.Row(index), cells));
}

std::unique_ptr<TableEdit> MakeChangeEdit(const InputTable& table, int index, const CellTexts& cells,
                                          const std::string& gradient) {
    if (!InRange(table, index)) return nullptr;
    std::vector<std::string> changed = ChangedCells(table.Row(index), cells);
    const auto cell = static_cast<std::size_t>(kGradientCell);
    if (changed.size() > cell + 1) changed[cell] = gradient;
    else if (gradient.empty()) changed.resize(cell);
    else {
        changed.resize(cell + 1);
        changed[cell] = gradient;
    }
    return ChangeEdit(table, index, changed);
}

std::unique_ptr<TableEdit> MakeDeleteEdit(const InputTable& table, int index) {
    if (!InRange(table, index)) return nullptr;
    return std::make_unique<SpliceEdit>("Delete " + NameOf(table, index), -1, index,
                                        static_cast<std::size_t>(index), 1, TableRows(), true);
}

std::unique_ptr<TableEdit> MakeMoveEdit(const InputTable& table, int from, int target) {
    if (!InRange(table, from) || !InRange(table, target)) return nullptr;
    // The target row moved up by one when the dragged row stood above it.
    const int to = target > from ? target - 1 : target;
    if (to == from && RowNames::NotNumbered(table.Rows()).empty()) return nullptr;
    return std::make_unique<MoveEdit>("Move " + NameOf(table, from), static_cast<std::size_t>(from),
                                      static_cast<std::size_t>(to));
}

std::unique_ptr<TableEdit> MakeReplaceEdit(TableRows rows, std::string text) {
    return std::make_unique<SpliceEdit>(std::move(text), -1, -1, 0, SpliceEdit::kWholeTable, std::move(rows), false);
}

std::unique_ptr<TableEdit> MakeBreakEdit(const InputTable& table, int index, const TableRows& split) {
    if (!InRange(table, index) || split.size() != table.Rows().size() + 1) return nullptr;
    const auto at = static_cast<std::size_t>(index);
    return std::make_unique<SpliceEdit>("Break " + NameOf(table, index), -1, -1, at, 1, Slice(split, at, 2), true);
}

}  // namespace vantrel
