// The table's recurrence and the power expansions in the program's 80-bit
// operations and order (every +, * and / of the x87 format rounds correctly,
// so the same operations in long double give its values bit for bit), and the
// printed coefficients against the writer's texts of those values.
#include "replayed_files.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "writer_text.h"

namespace {

constexpr int TableFirst = 2, TableLast = 53;
constexpr int PowersLast = 50;

// The store is a dense cube with side lastPower + 1, so the table takes 52 * 54 * 54 = 151632
// values. Filling it with NaN lets a term the replay never wrote be told apart from a computed
// zero.
ReplayedValues EmptyValues(int first, int last, int lastPower) {
  ReplayedValues r;
  r.firstBlock = first;
  r.lastBlock = last;
  r.lastPower = lastPower;
  std::size_t side = static_cast<std::size_t>(lastPower + 1);
  r.values.assign(static_cast<std::size_t>(last - first + 1) * side * side,
                  std::numeric_limits<long double>::quiet_NaN());
  return r;
}

// Block, then power, then multiple, the last running fastest: in the table, block 3, power 1,
// multiple 0 gives (1 * 54 + 1) * 54 + 0 = 2970. Nothing is checked here; a power or multiple
// beyond lastPower would land on another term's slot, so callers keep the ranges.
std::size_t IndexOf(const ReplayedValues& r, int block, int power, int multiple) {
  std::size_t side = static_cast<std::size_t>(r.lastPower + 1);
  return (static_cast<std::size_t>(block - r.firstBlock) * side + static_cast<std::size_t>(power)) * side +
         static_cast<std::size_t>(multiple);
}

long double& Slot(ReplayedValues& r, int block, int power, int multiple) {
  return r.values[IndexOf(r, block, power, multiple)];
}

// A term c p^j cos(kA) of the lists.
struct ListTerm {
  int power, multiple;
  long double coefficient;
};

// MergeIntoB: the coefficient added to the term of the same pair, or the
// term appended; `position` holds each pair's place in the list plus one.
void MergeInto(std::vector<ListTerm>& list, std::vector<int>& position, int side, const ListTerm& t) {
  // Zero means the pair is not in the list yet, which is why places are stored plus one. The
  // reference points into `position`, so the push_back on `list` leaves it valid.
  int& at = position[static_cast<std::size_t>(t.power * side + t.multiple)];
  if (at == 0) {
    list.push_back(t);
    at = static_cast<int>(list.size());
  } else {
    ListTerm& held = list[static_cast<std::size_t>(at - 1)];
    held.coefficient = held.coefficient + t.coefficient;
  }
}

std::string BlockTerm(int degree, int position) {
  return "block " + std::to_string(degree) + ", term " + std::to_string(position);
}

}  // namespace

// Outside the stored ranges the answer is NaN too, so a caller tests one condition for every kind
// of absent term.
long double ReplayedValues::At(int block, int power, int multiple) const {
  if (block < firstBlock || block > lastBlock || power < 0 || power > lastPower || multiple < 0 ||
      multiple > lastPower) {
    return std::numeric_limits<long double>::quiet_NaN();
  }
  return values[IndexOf(*this, block, power, multiple)];
}

ReplayedValues ReplayedLegendreTable() {
  ReplayedValues r = EmptyValues(TableFirst, TableLast, TableLast);
  long double older[TableLast + 1] = {}, previous[TableLast + 1] = {}, current[TableLast + 1] = {};
  // The start is P_0 = 1 and P_1 = z, held as coefficients indexed by the power of z.
  older[0] = 1.0L;
  previous[1] = 1.0L;
  for (int n = TableFirst; n <= TableLast; ++n) {
    // t is rounded before it is multiplied, so u and v must not be shortened to (n-1)/n and
    // (2n-1)/n: one rounding instead of two can change the last bit.
    long double t = 1.0L / static_cast<long double>(n);
    long double u = static_cast<long double>(n - 1) * t;
    long double v = static_cast<long double>(2 * n - 1) * t;
    // For n = 2, u = 0.5 and v = 1.5: this loop gives current[0] = -0.5 and the next gives
    // current[2] = 1.5, which is P_2. Entries n-1 and n are not set here and must still be zero
    // when the next loop adds to them.
    for (int i = 0; i <= n - 2; ++i) current[i] = (-u) * older[i];
    for (int i = 1; i <= n; ++i) current[i] = (v * previous[i - 1]) + current[i];
    // Powers of the wrong parity are stored as zeros, not left NaN; only powers above n stay NaN.
    for (int i = 0; i <= n; ++i) Slot(r, n, i, 0) = current[i];
    for (int i = 0; i <= n; ++i) {
      older[i] = previous[i];
      previous[i] = current[i];
      current[i] = 0.0L;
    }
  }
  return r;
}

ReplayedValues ReplayedPowers(bool onePlus) {
  ReplayedValues r = EmptyValues(1, PowersLast, PowersLast);
  int side = 2 * PowersLast + 2;  // multiples up to the sum of two
  std::vector<ListTerm> factor;
  // The constant 1 comes before p cos A, which fixes the order of the merges and with it the
  // rounding of the sums.
  if (onePlus) factor.push_back({0, 0, 1.0L});
  factor.push_back({1, 1, 1.0L});
  std::vector<ListTerm> b{{0, 0, 1.0L}}, a;
  std::vector<int> position;
  for (int n = 1; n <= PowersLast; ++n) {
    a = std::move(b);  // MoveBToA
    b.clear();
    // Places refer to the list being built, so they are cleared for each power.
    position.assign(static_cast<std::size_t>((PowersLast + 1) * side), 0);
    for (const ListTerm& x : a) {
      for (const ListTerm& y : factor) {
        // cos x cos y is half of cos(x-y) plus half of cos(x+y). When x.multiple is 0 both halves
        // meet at one pair and add up again: 1 times p cos A gives 0.5 + 0.5 = 1 at (1, 1). The
        // next product splits into 0.5 at (2, 0) and 0.5 at (2, 2).
        ListTerm product{x.power + y.power, std::abs(x.multiple - y.multiple), (x.coefficient * 0.5L) * y.coefficient};
        MergeInto(b, position, side, product);
        product.multiple = x.multiple + y.multiple;
        MergeInto(b, position, side, product);
      }
    }
    for (const ListTerm& t : b) {
      if (t.power <= PowersLast && t.multiple <= PowersLast) Slot(r, n, t.power, t.multiple) = t.coefficient;
    }
  }
  return r;
}

CheckResult ReplayedTextCheck(const ExpectedFile& expected, const FileWalk& walk, const ReplayedValues& values,
                              const char* computation) {
  CheckResult result{
      expected.name, std::string(expected.name) + " coefficients as the writer's text of " + computation, true, "", {}};
  int checked = 0;
  for (const FoundBlock& block : walk.blocks) {
    int position = 0;
    for (const FoundTerm& term : block.terms) {
      // Counted before any skip, so the number in a fault is the term's place in its block.
      ++position;
      if (!term.matches || term.integers.empty()) continue;
      // A term with a single integer reads multiple 0, where the table's values are stored.
      int power = term.integers[0], multiple = term.integers.size() > 1 ? term.integers[1] : 0;
      long double value = values.At(block.degree, power, multiple);
      if (std::isnan(value)) continue;  // no such term: the structure check names it
      ++checked;
      std::string text = FixedText(value, expected.width, expected.decimals);
      if (text == term.field) continue;
      char exact[64];
      // 21 significant digits are enough to identify an 80-bit value uniquely.
      std::snprintf(exact, sizeof exact, "%.21Lg", value);
      AddFault(result, term.line,
               BlockTerm(block.degree, position) + ": printed \"" + term.field + "\" where the writer writes \"" +
                   text + "\" for the 80-bit value " + exact);
    }
  }
  result.figure = std::to_string(checked) + " coefficients, each the writer's F(" + std::to_string(expected.width) +
                  "," + std::to_string(expected.decimals) + ") text of its replayed 80-bit value";
  if (!result.passed) {
    result.figure = std::to_string(checked) + " coefficients; " +
                    std::to_string(result.faults.size() + result.unkeptFaults) +
                    " not the writer's text of their value";
  }
  return result;
}
