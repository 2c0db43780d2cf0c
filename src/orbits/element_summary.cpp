// The element summary of an orbit program's element text.
#include "orbits/element_summary.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// Reads an orbit program's element text line by line and reduces it to one summary line. A line is
// offered to the name, perihelion and epoch readers in turn until one takes it; a line none of
// them takes is split into tokens, where a known label followed by a number fills a field. They
// all write into one ElementSummary, whose final values decide between the "cmt:" and the "reg:"
// form. ReadFitElementLine sits on top and prefers the first line of the MPC-format file over this
// summary.
constexpr size_t SummarykElementLineMax = 4095;

// Collects the values of one text. A label that does not occur leaves its default, 0.15 for G and
// 0 for the other numbers, and a repeated one overwrites the earlier value.
struct ElementSummary {
  std::string num;
  std::string name;
  // Set by a bare "elements:" line and cleared once the next line has been taken as the name.
  bool nameFollows = false;
  double epochJd = 0, periJd = 0;
  double M = 0, n = 0, Peri = 0, a = 0, Node = 0, e = 0, Incl = 0, P = 0, H = 0, G = 0.15, q = 0, Q = 0;
};

// The cast is needed because isdigit is undefined for a negative char.
bool SummaryIsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool SummaryIsNumberChar(char c) { return SummaryIsDigit(c) || c == '.'; }

std::string_view SummaryTrimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

size_t SummaryFindNoCase(std::string_view text, std::string_view needle) {
  // The bound is written as a sum, since text.size() - needle.size() would wrap around for a text
  // shorter than the needle.
  for (size_t i = 0; i + needle.size() <= text.size(); ++i) {
    bool same = true;
    for (size_t k = 0; k < needle.size() && same; ++k) {
      same = std::tolower(static_cast<unsigned char>(text[i + k])) == std::tolower(static_cast<unsigned char>(needle[k]));
    }
    if (same) return i;
  }
  return std::string_view::npos;
}

// The tokens of one word of an element line.
void SummaryWordTokens(std::string_view word, bool firstColumn, std::vector<std::string>& out) {
  // The word must not be empty, or this would wrap around. ElementLineTokens passes non-empty
  // words only.
  const size_t last = word.size() - 1;
  // l1 becomes the first and letterEnd the last character that is neither digit nor dot; both stay
  // npos for a plain number.
  size_t l1 = std::string_view::npos;
  size_t letterEnd = std::string_view::npos;
  for (size_t i = 0; i < word.size(); ++i) {
    if (SummaryIsNumberChar(word[i])) continue;
    if (l1 == std::string_view::npos) l1 = i;
    letterEnd = i;
  }
  size_t labelEnd = std::string_view::npos;
  if (l1 != std::string_view::npos) {
    for (size_t i = l1; i < word.size(); ++i) {
      const bool other = !SummaryIsNumberChar(word[i]);
      // A dot without a digit before it counts as part of the label. In "Peri." it follows 'i', so
      // labelEnd is 4; in "M12.5" it follows a digit and labelEnd stays unset.
      const bool looseDot = word[i] == '.' && (i == 0 || !SummaryIsDigit(word[i - 1]));
      if (i > l1 && (other || looseDot)) labelEnd = i;
    }
  }
  // A single label character that ends the word, such as "M". Digits ahead of it are dropped.
  if (l1 == last) {
    out.emplace_back(word.substr(l1, 1));
    return;
  }
  // The word ends with its label, as "Node" and "Peri." do, so no number is attached.
  if (labelEnd != std::string_view::npos && labelEnd == last) {
    out.emplace_back(word.substr(l1));
    return;
  }
  // What remains must end in a digit and hold a dot. This drops whole numbers such as "2024" and
  // times such as "12:30:00".
  if (!SummaryIsDigit(word.back()) || word.find('.') == std::string_view::npos) return;
  if (!firstColumn) {
    out.emplace_back(word);
    return;
  }
  if (l1 == std::string_view::npos) {
    out.emplace_back(word);
    return;
  }
  // Splits label and number in the first column: "M12.5" has l1 and letterEnd at 0 and no
  // labelEnd, which gives "M" and "12.5".
  if (word.find('.', letterEnd + 1) != std::string_view::npos) {
    const size_t end = labelEnd != std::string_view::npos ? labelEnd : l1;
    out.emplace_back(word.substr(l1, end - l1 + 1));
    out.emplace_back(word.substr(letterEnd + 1));
  }
}

double* SummaryElementField(ElementSummary& s, std::string_view label) {
  struct Named {
    const char* label;
    double ElementSummary::*field;
  };
  // Labels are compared exactly: case separates q from Q, and the dots of "Peri." and "Incl."
  // belong to the label because the tokens keep them.
  static const Named kFields[] = {{"M", &ElementSummary::M},       {"n", &ElementSummary::n},
                                  {"Peri.", &ElementSummary::Peri}, {"a", &ElementSummary::a},
                                  {"Node", &ElementSummary::Node},  {"e", &ElementSummary::e},
                                  {"Incl.", &ElementSummary::Incl}, {"P", &ElementSummary::P},
                                  {"H", &ElementSummary::H},       {"G", &ElementSummary::G},
                                  {"q", &ElementSummary::q},       {"Q", &ElementSummary::Q}};
  for (const Named& named : kFields) {
    if (label == named.label) return &(s.*named.field);
  }
  return nullptr;
}

// A name line: "elements:" with a name after it, or the line after a bare "elements:".
bool SummaryTakeNameLine(std::string_view line, ElementSummary& s) {
  std::string_view after;
  if (s.nameFollows) {
    after = line;
  } else {
    const size_t at = SummaryFindNoCase(line, "elements:");
    if (at == std::string_view::npos) return false;
    // The 9 is the length of "elements:".
    after = line.substr(at + 9);
    // Fewer than two characters count as no name. Returning false lets the other readers try this
    // same line.
    if (SummaryTrimmed(after).size() < 2) {
      s.nameFollows = true;
      return false;
    }
  }
  s.nameFollows = false;
  const size_t open = line.find('(');
  const size_t close = line.find(')');
  // A number in brackets comes first: "elements: (433) = Eros" gives num "433" and name "Eros".
  // Without a '=' the name is left unchanged.
  if (open != std::string_view::npos && close != std::string_view::npos && open < close && close - open - 1 <= 48) {
    s.num = std::string(line.substr(open + 1, close - open - 1));
    if (const size_t eq = line.find('='); eq != std::string_view::npos) s.name = std::string(SummaryTrimmed(line.substr(eq + 1)));
    return true;
  }
  s.name = std::string(SummaryTrimmed(after));
  return true;
}

bool SummaryTakePerihelionLine(std::string_view line, ElementSummary& s) {
  if (line.find("Perihelion") == std::string_view::npos) return false;
  const size_t jd = line.find("(JD ");
  if (jd == std::string_view::npos) return false;
  const size_t close = line.find(')', jd + 4);
  if (close == std::string_view::npos) return false;
  const size_t length = close - (jd + 4);
  // An empty or overlong bracket is not taken, and the line goes on to the next reader.
  if (length < 1 || length > 40) return false;
  // atof needs a terminated string, which a view is not, hence the copy. Text that is no number
  // gives 0.
  s.periJd = std::atof(std::string(line.substr(jd + 4, length)).c_str());
  return true;
}

bool SummaryTakeEpochLine(std::string_view line, ElementSummary& s) {
  if (line.find("Epoch") == std::string_view::npos) return false;
  const size_t jdt = line.find("JDT ");
  if (jdt == std::string_view::npos) return false;
  const size_t start = jdt + 4;
  const size_t dot = line.find('.', start);
  // In "JDT 2460000.51" the dot lies 7 characters after start, so the 9 characters "2460000.5" are
  // read below.
  if (dot == std::string_view::npos || dot - start > 38) return false;
  // Through the "." and one character after it: at most one decimal is read.
  s.epochJd = std::atof(std::string(line.substr(start, dot + 2 - start)).c_str());
  return true;
}

void SummaryTakeElementLine(std::string_view line, ElementSummary& s) {
  const std::vector<std::string> tokens = ElementLineTokens(line);
  // Starts at 1 because a number is stored under the token before it: "H 15.5 G 0.15" sets H and
  // G. A number after an unknown label is dropped.
  for (size_t i = 1; i < tokens.size(); ++i) {
    if (tokens[i].empty() || !SummaryIsDigit(tokens[i][0])) continue;
    if (double* field = SummaryElementField(s, tokens[i - 1])) *field = std::atof(tokens[i].c_str());
  }
}

std::string FormatSummaryLine(const ElementSummary& s) {
  char line[1024];
  // Comet form when a, M and n are all 0, or when e reaches 0.98. With a = 2.7, an e of 0.5 gives
  // "reg:" and an e of 0.99 gives "cmt:".
  const bool comet = (s.a == 0 && s.M == 0 && s.n == 0) || s.e >= 0.98;
  if (comet) {
    std::snprintf(line, sizeof line,
                  "cmt: num=[%s] name=[%s] epoch_jd=[%f] peri_jd=[%f] Peri=[%f] Node=[%f] e=[%f] Incl=[%f] H=[%f] "
                  "G=[%f] q=[%f]",
                  s.num.c_str(), s.name.c_str(), s.epochJd, s.periJd, s.Peri, s.Node, s.e, s.Incl, s.H, s.G, s.q);
  } else {
    std::snprintf(line, sizeof line,
                  "reg: num=[%s] name=[%s] epoch_jd=[%f] peri_jd=[%f] M=[%f] n=[%f] Peri=[%f] a=[%f] Node=[%f] "
                  "e=[%f] Incl=[%f] H=[%f] G=[%f] q=[%f] P=[%f] Q=[%f]",
                  s.num.c_str(), s.name.c_str(), s.epochJd, s.periJd, s.M, s.n, s.Peri, s.a, s.Node, s.e, s.Incl,
                  s.H, s.G, s.q, s.P, s.Q);
  }
  return line;
}

}  // namespace

std::vector<std::string> ElementLineTokens(std::string_view line) {
  std::vector<std::string> tokens;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == '\n')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n') ++i;
    // Only a word at position 0 is in the first column, so a line that begins with a blank has no
    // word to split.
    if (i > start) SummaryWordTokens(line.substr(start, i - start), start == 0, tokens);
  }
  return tokens;
}

bool SummarizeElementsFile(const std::string& path, std::string* line) {
  line->clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  ElementSummary s;
  s.num.reserve(99);
  std::string text;
  while (std::getline(in, text)) {
    // Cut before any reader sees the line, so the text past this length is ignored.
    if (text.size() > SummarykElementLineMax) text.resize(SummarykElementLineMax);
    if (!text.empty() && text[0] == '#') continue;
    // The order matters: after a bare "elements:" the name reader must get the next line first,
    // whatever that line holds.
    if (SummaryTakeNameLine(text, s) || SummaryTakePerihelionLine(text, s) || SummaryTakeEpochLine(text, s)) continue;
    SummaryTakeElementLine(text, s);
  }
  if (s.num.size() > 99) s.num.resize(99);
  // A name can be almost as long as its line, and this cut leaves room for the numbers in the
  // buffer of FormatSummaryLine.
  if (s.name.size() > 99) s.name.resize(99);
  *line = FormatSummaryLine(s);
  return true;
}

FitElementLineKind ReadFitElementLine(const std::string& mpcFmtPath, const std::string& elementsPath,
                                      std::string* line) {
  line->clear();
  // An empty first file fails getline and falls through to the summary, but a file whose first
  // line is blank still counts as kMpcFormat.
  if (std::ifstream in(mpcFmtPath, std::ios::binary); in && std::getline(in, *line)) {
    while (!line->empty() && (line->back() == '\r' || line->back() == '\n')) line->pop_back();
    return FitElementLineKind::kMpcFormat;
  }
  return SummarizeElementsFile(elementsPath, line) ? FitElementLineKind::kSummary : FitElementLineKind::kNone;
}
