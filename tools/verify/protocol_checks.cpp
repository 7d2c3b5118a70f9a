// The structure check from the walk, the seed check from the angles the walk
// read, and the checks of the numbers.
#include "protocol_checks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "protocol_numbers.h"
#include "protocol_seed.h"
#include "protocol/protocol_shape.h"
#include "protocol/protocol_walk.h"

namespace {

// Turns one walk of the protocol into a list of results: structure first, then seed, then numbers.
// The angles the walk read become a list of draws in the order the run made them, and from that
// list the seed is recovered unless the caller gives one. Replaying the generator from the seed
// yields the angle of every draw, which is compared with the printed one and handed on to the
// number checks. Without a seed those checks fall back on the printed angles, so a failed seed
// check does not stop them.
constexpr std::uint32_t InclinationRange = 150;
// Both ranges are exclusive upper bounds: inclinations run from 0 to 149, the other angles from 0
// to 359.
constexpr std::uint32_t AngleRange = 360;
// Two for each sample and variant, one for each radius check of either kind: 154.
constexpr std::size_t PipelineDraws =
    2 * protocol_shape::Samples + 2 * protocol_shape::RadiusChecks + 2 * protocol_shape::Variants;

CheckResult StructureOf(const ProtocolWalk& walk) {
  CheckResult check;
  check.file = "probmain.txt";
  check.title = "probmain.txt structure";
  check.passed = walk.faults.empty();
  for (const ProtocolFault& fault : walk.faults) check.faults.push_back({fault.line, fault.text});
  // Only the lines inside the groups are counted; headings such as a sample's inclination or a
  // variant's angles are not.
  int numbers = static_cast<int>(walk.table.size() + walk.fromTable.lines.size() + walk.endpoint.size() +
                                 walk.byRecurrence.lines.size());
  for (const SampleGroup& g : walk.samples) numbers += static_cast<int>(g.lines.size());
  for (const RadiusGroup& g : walk.eccentric) numbers += static_cast<int>(g.lines.size());
  for (const RadiusGroup& g : walk.trueAnomaly) numbers += static_cast<int>(g.lines.size());
  for (const VariantGroup& g : walk.variants) numbers += static_cast<int>(g.lines.size());
  check.figure = std::to_string(walk.lines) + " lines, " + std::to_string(numbers) + " check lines" +
                 (check.passed ? "" : ", " + std::to_string(walk.faults.size()) + " faults");
  return check;
}

// The value of a printed angle when it is a whole number of degrees in range.
std::optional<std::uint32_t> ShownAngle(const ProtocolLine& line, int field, std::uint32_t range) {
  if (line.line == 0) return std::nullopt;
  long double nearest = std::round(line.v[field]);
  // The negated comparison also rejects a NaN. With range 150, 148.999999 gives 149, but
  // 149.999999 rounds to 150 and is refused.
  if (!(std::fabs(line.v[field] - nearest) < 1e-5L) || nearest < 0.0L || nearest >= range) return std::nullopt;
  return static_cast<std::uint32_t>(nearest);
}

// The pipeline's draws in their order: five samples (inclination, then
// argument), 36 angles in each kind of anomaly, 36 variants (u, then v).
std::vector<Draw> DrawsOf(const ProtocolWalk& walk) {
  std::vector<Draw> draws;
  for (const SampleGroup& g : walk.samples) {
    // A line not found still adds its draw, with no angle shown, so that later draws keep their
    // places in the sequence.
    draws.push_back({InclinationRange, ShownAngle(g.inclination, 0, InclinationRange), g.inclination.line});
    draws.push_back({AngleRange, ShownAngle(g.argument, 0, AngleRange), g.argument.line});
  }
  for (const std::vector<RadiusGroup>* kind : {&walk.eccentric, &walk.trueAnomaly}) {
    for (const RadiusGroup& g : *kind) draws.push_back({AngleRange, ShownAngle(g.angle, 0, AngleRange), g.angle.line});
  }
  for (const VariantGroup& g : walk.variants) {
    draws.push_back({AngleRange, ShownAngle(g.angles, 0, AngleRange), g.angles.line});
    draws.push_back({AngleRange, ShownAngle(g.angles, 1, AngleRange), g.angles.line});
  }
  return draws;
}

// The seed check, and the run's draws when its seed is known.
CheckResult SeedOf(const ProtocolWalk& walk, std::optional<std::uint32_t> givenSeed, std::vector<int>& drawnAngles) {
  CheckResult check;
  check.file = "probmain.txt";
  check.title = "probmain.txt seed";
  std::vector<Draw> draws = DrawsOf(walk);
  for (const Draw& draw : draws) {
    // Draws whose line is absent are passed over here; only a line that is present but unreadable
    // as an angle is a fault.
    if (draw.line != 0 && !draw.shown) {
      check.passed = false;
      check.faults.push_back({draw.line, "shows no angle that the generator can draw"});
    }
  }
  std::optional<std::uint32_t> seed = givenSeed ? givenSeed : RecoverSeed(draws);
  if (!seed) {
    check.passed = false;
    int line = 0;
    for (const Draw& draw : draws) {
      // A shown angle has a nonzero line, so 0 can stand for none found yet.
      if (line == 0 && draw.shown) line = draw.line;
    }
    if (line == 0) {
      check.figure = "no angle shown to find the seed from";
      // Fault lines are 1-based, hence at least 1 even for an empty protocol.
      check.faults.push_back({std::max(1, walk.lines), "the protocol shows none of the run's angles"});
      return check;
    }
    check.figure = "no seed draws the sample angles";
    check.faults.push_back({line,
                            "the angles from here on are not the draws of any seed; the numbers are checked "
                            "at the angles shown"});
    return check;
  }
  Generator generator{*seed};
  int shown = 0;
  for (const Draw& draw : draws) {
    // Drawn and stored before the skip below: an angle that is not shown still uses up its place
    // in the generator's sequence.
    std::uint32_t drawn = RandomBelow(generator, draw.range);
    drawnAngles.push_back(static_cast<int>(drawn));
    if (!draw.shown) continue;
    ++shown;
    if (*draw.shown != drawn) {
      check.passed = false;
      check.faults.push_back({draw.line, "shows " + std::to_string(*draw.shown) + " degrees where seed " +
                                             std::to_string(*seed) + " draws " + std::to_string(drawn)});
    }
  }
  // A seed that no clock gives is only mentioned in the figure; it does not fail the check.
  std::optional<std::string> clock = ClockTimeOf(*seed);
  check.figure = "seed " + std::to_string(*seed) + (givenSeed ? " (given)" : " (found)") +
                 (clock ? ", a clock's at " + *clock : ", which no clock draws") + "; " + std::to_string(shown) +
                 " angles drawn";
  return check;
}

}  // namespace

std::vector<CheckResult> ProtocolChecks(const ResultText& protocol, const std::vector<ResultText>& files,
                                        std::optional<std::uint32_t> givenSeed) {
  // The indexing needs all six result files to be present in the list.
  ProtocolWalk walk = WalkProtocol(protocol, files[4], files[5]);
  std::vector<CheckResult> checks;
  checks.push_back(StructureOf(walk));
  std::vector<int> drawn;
  // Must run before the number checks, since it fills the draws they look up by position: samples
  // from 0, radius angles from 10, variants from 82.
  checks.push_back(SeedOf(walk, givenSeed, drawn));
  // The draws in the pipeline's order, as many as the checks need.
  if (drawn.size() != PipelineDraws) drawn.clear();
  for (CheckResult& check : ProtocolNumberChecks(walk, files, drawn)) checks.push_back(std::move(check));
  return checks;
}
