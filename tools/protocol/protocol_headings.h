// The fixed lines of the seminar's protocol "probmain.txt", as the pipeline and
// its stages write them, shared by every companion that reads the protocol.
// Lines with numbers are given as the text before (and after) their numbers.
#pragma once

#include <string_view>

namespace protocol_headings {

// Holds the protocol's wording in one place as views of string literals, which need no allocation
// and no set-up at start. Whole headings come first, then the fragments that surround numbers.
// Blanks, spelling and punctuation are part of each text, so changing one character here stops an
// exact comparison with a protocol line from matching. None of the texts includes a line end.
inline constexpr std::string_view Title = " Seminar 3. the Main problem.";
inline constexpr std::string_view RecurrenceFormulae = " recurrence formulae for Legandre polinoms";
// Differs from EndpointExact by a single blank, so comparing without regard to blanks would
// confuse the two checks.
inline constexpr std::string_view TableExact = " accurate formulae Pn(+1)=+1, Pn(-1)=(-1)^n";
inline constexpr std::string_view TableColumns =
    "    n    i         z                 Pn(z)         z                 Pn(z)";
inline constexpr std::string_view AnalyticExpression = " with analytic expression";
// AlphaClosedForm contains this text, so the heading has to be compared as a whole line, not
// searched for inside lines.
inline constexpr std::string_view ProductingFunction = " producting function";
// Occurs in both the table's and the endpoint's part of the protocol; position decides which check
// it belongs to.
inline constexpr std::string_view RightCalculations = " with right calculations";
// The endpoint check's own heading has a blank before the comma.
inline constexpr std::string_view EndpointExact = " accurate formulae Pn(+1)=+1 , Pn(-1)=(-1)^n";
// Consecutive lines in printed order, one element per line.
inline constexpr std::string_view SeriesHeader[6] = {
    " to compare two values",
    "    of the Legandre polinoms P_n(z/r)",
    " the first be obtained by using expressions",
    " P_n(z/r)=P_n(-sin(i)*cos(u~))=",
    "        =sum_k=0((sum_j=0(-sini)^j)*cos(k*u~))",
    " but the second by right calculations",
};
inline constexpr std::string_view AnalyticalOperations = " analytical operations";
// Starts without a blank, unlike most headings here. The formula is matched as text and never
// evaluated.
inline constexpr std::string_view EccentricTitle = "to compare (a/r0*(1-e*cos(E))**k";
inline constexpr std::string_view TrueTitle = "to compare ((r0/a*(1-e*e))*(1+e*cos(v))**k";
inline constexpr std::string_view RadiusColumns = "  k   n                    value in km                   dif";
inline constexpr std::string_view Zonal = " some zonal harmonics as functions of the elements";
inline constexpr std::string_view ZonalLetters =
    "    n         p    e    i         u    v                             A";
// Shares its beginning with ZonalLetters; a prefix tells them apart only once it reaches "nt".
inline constexpr std::string_view VariantColumns = "    n        nt                         value               dif";
inline constexpr std::string_view Integration = "for analytic integration";

// The texts around the numbers of the lines that carry them.
inline constexpr std::string_view Alpha = " alpha=";
inline constexpr std::string_view AlphaZ = "  z=";
inline constexpr std::string_view AlphaClosedForm = "  producting function=";
inline constexpr std::string_view Inclination = "          inclination =";
inline constexpr std::string_view Argument = "  argument of perigei =";
inline constexpr std::string_view InDegree = "  in degree";
// Ends with the text of VariantA, so a search for the shorter one also hits here, two characters
// later. RadiusEccentricity and VariantE overlap in the same way.
inline constexpr std::string_view RadiusSemiAxis = "    a=";
inline constexpr std::string_view RadiusKm = "  km";
inline constexpr std::string_view RadiusEccentricity = "    e=";
inline constexpr std::string_view RadiusAngle = "angle=";
// The two blanks directly before the word keep this text from being found inside InDegree.
inline constexpr std::string_view RadiusDegree = "  degree";
inline constexpr std::string_view Variant = "  variant";
inline constexpr std::string_view VariantA = "  a=";
inline constexpr std::string_view VariantE = "  e=";
inline constexpr std::string_view VariantI = "  i=";
inline constexpr std::string_view VariantU = "  u=";
inline constexpr std::string_view VariantV = "  v=";
// Two blanks stand before "is", here and in AllTerms.
inline constexpr std::string_view MaximumOrder = "          maximum order  is";
inline constexpr std::string_view AllTerms = "all number of the terms  is";

}  // namespace protocol_headings
