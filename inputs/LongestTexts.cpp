#include "inputs/LongestTexts.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace vantrel {

namespace {

struct Candidate {
    std::size_t Length;
    std::size_t Row;
    std::string_view Text;
};

// Heap order: the candidate to give up first on top, that is the shortest,
// and the later row among texts of one length.
bool GivenUpBefore(const Candidate& a, const Candidate& b) {
    if (a.Length != b.Length) return a.Length > b.Length;
    return a.Row < b.Row;
}

// The longest different texts of one column seen so far.
class Column {
public:
    explicit Column(std::size_t limit) : limit_(limit) {}

    void Offer(std::string_view text, std::size_t row) {
        if (text.empty() || limit_ == 0) return;
        if (heap_.size() == limit_) {
            // Full: only a text longer than the shortest kept one can enter.
            // Texts of the same length as the shortest stop here at once, so
            // a column of a million equal texts costs one comparison a row.
            if (text.size() <= heap_.front().Length) return;
            if (texts_.count(text) != 0) return;
            std::pop_heap(heap_.begin(), heap_.end(), GivenUpBefore);
            texts_.erase(heap_.back().Text);
            heap_.back() = Candidate{text.size(), row, text};
        } else {
            if (!texts_.insert(text).second) return;
            heap_.push_back(Candidate{text.size(), row, text});
            std::push_heap(heap_.begin(), heap_.end(), GivenUpBefore);
            return;
        }
        texts_.insert(text);
        std::push_heap(heap_.begin(), heap_.end(), GivenUpBefore);
    }

    std::vector<std::size_t> Rows() {
        std::sort(heap_.begin(), heap_.end(),
                  [](const Candidate& a, const Candidate& b) { return GivenUpBefore(a, b); });
        std::vector<std::size_t> out;
        out.reserve(heap_.size());
        for (const Candidate& c : heap_) out.push_back(c.Row);
        return out;
    }

private:
    std::size_t limit_;
    std::vector<Candidate> heap_;
    std::unordered_set<std::string_view> texts_;
};

}  // namespace

std::vector<std::vector<std::size_t>> LongestTextRows(const TableRows& rows, std::size_t columns,
                                                      std::size_t perColumn) {
    std::vector<Column> found(columns, Column(perColumn));
    if (columns > 0 && perColumn > 0) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const TableRowView row = rows[r];
            found[0].Offer(row.Name, r);
            const std::size_t cells = std::min(row.Cells.size(), columns - 1);
            for (std::size_t c = 0; c < cells; ++c) found[c + 1].Offer(row.Cells[c], r);
        }
    }
    std::vector<std::vector<std::size_t>> out;
    out.reserve(columns);
    for (Column& column : found) out.push_back(column.Rows());
    return out;
}

}  // namespace vantrel
