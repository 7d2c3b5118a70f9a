// Text placed in an HTML page: the characters that HTML reads as markup
// replaced by their entities, for the pages that the companions write.
#pragma once

#include <string>

// &, <, > and " as &amp; &lt; &gt; &quot;: safe in element content and in a
// quoted attribute value.
std::string EscapedForHtml(const std::string& text);
