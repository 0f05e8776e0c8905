/*
 * Supplies the formula help as two pieces of HTML: a fixed text on the language, and a table
 * generated from kMessageMeanings on each call. The fixed text is already markup and is returned
 * as it stands, while the table's entries are plain text and pass through Escaped on their way in.
 */
#include "app/formula_language.h"

#include "app/message_meaning.h"

namespace isoshade {

namespace {

// Looks at each input character once and appends to a separate string, so the ampersand of an
// entity just written is not escaped again. The apostrophe is left alone, so the result suits
// element text and attributes in double quotes, but not attributes in single quotes.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

// The view points at a string literal, which lasts as long as the program, so callers may keep it
// without copying. Inside the raw literal quotes and backslashes need no escape, but a closing
// parenthesis directly followed by a double quote would end it early.
std::string_view FormulaLanguageHtml() {
  return R"(<h2>The formula language</h2>
<p>The formula is the left side F of the equation F(x,y,z) = 0; isoshade draws the
surface where F changes sign. Example: <code>x^2+y^2+z^2-1</code> is the unit sphere.</p>
<h3>Variables</h3>
<p><code>x</code>, <code>y</code>, <code>z</code> are the point. <code>k</code>, <code>n</code>,
<code>r</code>, <code>s</code>, <code>t</code> are parameters. Letters may be upper or lower
case.</p>
<h3>Numbers</h3>
<p>Digits with <code>.</code> or <code>,</code> as the decimal point: <code>2.5</code>,
<code>2,5</code>. A point needs a digit on both sides (<code>0.5</code>, not <code>.5</code>).
There is no exponent form: write <code>0.001</code>, not <code>1e-3</code>. The constant
<code>pi</code>.</p>
<h3>Operators, tightest first</h3>
<ol>
<li>functions, applied to their parenthesised argument: <code>sin(x)^2</code> is (sin x)&sup2;</li>
<li><code>^</code>, grouped from the left: <code>2^3^2</code> is (2&sup3;)&sup2; = 64</li>
<li><code>*</code> and <code>/</code>, from the left: <code>x/y/z</code> is (x/y)/z</li>
<li>a sign at the start or after <code>(</code>: <code>-x^2</code> is &minus;(x&sup2;)</li>
<li><code>+</code> and <code>-</code>, from the left</li>
</ol>
<h3>Functions</h3>
<p><code>abs sin cos tan arctan arcsin arccos exp ln sqr sqrt fa</code>, each followed by
its argument in parentheses. <code>sqr</code> squares; <code>fa</code> is the factorial of a
whole number from 0 to 12. Angles are in radians.</p>
<h3>Traps</h3>
<ul>
<li>No spaces anywhere: <code>x + y</code> is refused.</li>
<li>A sign only at the start or right after <code>(</code>: write <code>x^(-2)</code>, not
<code>x^-2</code>, and <code>2*(-3)</code>, not <code>2*-3</code>.</li>
<li>Multiplication is always written: <code>2*x</code>, not <code>2x</code>.</li>
<li>A function needs its parentheses: <code>sin(x)</code>, not <code>sin x</code>.</li>
</ul>
<h3>Messages</h3>
<p>An error box says first what the message means, then the message as the engine words
it, and for a formula marks the place where reading stopped (the field's cursor stands there
too).</p>)";
}

// Rows follow the order of kMessageMeanings, so a new entry there appears here without a change to
// this function.
std::string MessagesTableHtml() {
  std::string table =
      "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">\n"
      "<tr><th>Meaning</th><th>Message</th></tr>\n";
  // The meaning first, as the error box and the page show it, and the
  // message beside it as the engine words it.
  for (const MessageMeaning& entry : kMessageMeanings) {
    table += "<tr><td><b>";
    // The headline and the rest are escaped separately, after the split, so that the bold tags
    // around the headline stay markup.
    table += Escaped(MeaningHeadline(entry.Meaning));
    table += "</b>";
    const std::string_view rest = MeaningRest(entry.Meaning);
    // The separating space is added only when something follows, so a meaning that is all headline
    // ends with its bold part.
    if (!rest.empty()) {
      table += ' ';
      table += Escaped(rest);
    }
    table += "</td><td>";
    table += Escaped(entry.Message);
    table += "</td></tr>\n";
  }
  return table + "</table>";
}

}  // namespace isoshade
