// Pattern matching, string.rep and table.move with their work checked against the call's limits.
// The matcher follows the Lua 5.4 reference manual's pattern rules (and the standard library's
// results, error texts and limits of 32 captures and 200 nested items); it counts the characters
// it examines and calls the state's check every kCheckEvery of them. Errors are raised with
// luaL_error from frames that hold no C++ objects.
#include "plugin/plugin_lua_bounded_calls.h"

#include <cctype>
#include <climits>
#include <cstddef>
#include <cstring>

#include "plugin/lua_binding.h"

namespace {

// The registry belongs to the whole state, so a bounded call made inside a coroutine finds the
// same check as one on the main Lua thread.
constexpr const char* kCheckKey = "norvex.long_call_check";
constexpr size_t kCheckEvery = 1u << 16;
constexpr int kMaxCaptures = 32;
constexpr int kMaxMatchDepth = 200;
constexpr char kEscape = '%';
constexpr const char* kSpecials = "^$*+?.([%-";
// Both marks are negative so that they can share the length field with real lengths, which are
// zero or more.
constexpr ptrdiff_t kCapUnfinished = -1;
constexpr ptrdiff_t kCapPosition = -2;
// table.move moves this many elements between two checks.
constexpr lua_Integer kMoveChunk = 1 << 16;

// The stack is balanced again before the check runs, since gsub may be filling a luaL_Buffer,
// which relies on the stack top staying where it left it. With no check set, the registry gives
// nil, lua_touserdata turns it into null and nothing is called. The check may raise a Lua error,
// so callers must not count on coming back from here.
void RunCheck(lua_State* L) {
  lua_getfield(L, LUA_REGISTRYINDEX, kCheckKey);
  auto check = reinterpret_cast<PluginLongCallCheck>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  if (check != nullptr) check(L);
}

// The ctype functions take 0 to 255 or EOF; a plain char with its high bit set could be negative.
int Uchar(char c) { return static_cast<unsigned char>(c); }

// The pointers lead into Lua strings that the caller must keep alive while matching. Entries
// capture[0] to capture[level - 1] are in use.
struct MatchState {
  const char* srcInit;
  const char* srcEnd;
  const char* patternEnd;
  lua_State* L;
  int matchDepth;
  int level;
  struct {
    const char* init;
    ptrdiff_t len;
  } capture[kMaxCaptures];
  // ReprepState leaves this count alone, so attempts that fail quickly at many start positions
  // still add up to a check.
  size_t work;
};

// The count restarts before the check and an overshoot is dropped: with 65000 counted, an amount
// of 200000 brings one check, not four.
void Spend(MatchState* ms, size_t amount) {
  ms->work += amount;
  if (ms->work < kCheckEvery) return;
  ms->work = 0;
  RunCheck(ms->L);
}

const char* Match(MatchState* ms, const char* s, const char* p);

// Turns the digit of a back reference into an index: '1' gives 0. "%0" gives -1 and is refused,
// and so is a capture that is still open, because its length is not known yet.
int CheckCapture(MatchState* ms, int l) {
  l -= '1';
  if (l < 0 || l >= ms->level || ms->capture[l].len == kCapUnfinished) {
    return luaL_error(ms->L, "invalid capture index %%%d", l + 1);
  }
  return l;
}

// Finds the innermost open capture. In "((a)b)" the first ')' gets level 1; EndCapture then fills
// in that length, so the second ')' gets level 0. Position captures carry their own mark and are
// passed over.
int CaptureToClose(MatchState* ms) {
  for (int level = ms->level - 1; level >= 0; --level) {
    if (ms->capture[level].len == kCapUnfinished) return level;
  }
  return luaL_error(ms->L, "invalid pattern capture");
}

// Returns the place just past one pattern item, which is where a repetition mark may stand.
const char* ClassEnd(MatchState* ms, const char* p) {
  switch (*p++) {
    case kEscape:
      if (p == ms->patternEnd) luaL_error(ms->L, "malformed pattern (ends with '%%')");
      return p + 1;
    case '[':
      if (*p == '^') p++;
      // The test for ']' comes after the first step, so a ']' right behind '[' or '[^' is a
      // member: "[]]" is the set holding ']' alone. An escaped character is jumped over, so "%]"
      // does not end the set.
      do {
        if (p == ms->patternEnd) luaL_error(ms->L, "malformed pattern (missing ']')");
        if (*(p++) == kEscape && p < ms->patternEnd) p++;
      } while (*p != ']');
      return p + 1;
    default:
      return p;
  }
}

// An upper-case class letter inverts the answer of its lower-case form. A character that names no
// class stands for itself, so "%." matches a dot.
bool MatchClass(int c, int cl) {
  bool res;
  switch (std::tolower(cl)) {
    case 'a': res = std::isalpha(c); break;
    case 'c': res = std::iscntrl(c); break;
    case 'd': res = std::isdigit(c); break;
    case 'g': res = std::isgraph(c); break;
    case 'l': res = std::islower(c); break;
    case 'p': res = std::ispunct(c); break;
    case 's': res = std::isspace(c); break;
    case 'u': res = std::isupper(c); break;
    case 'w': res = std::isalnum(c); break;
    case 'x': res = std::isxdigit(c); break;
    default: return cl == c;
  }
  return std::isupper(cl) ? !res : res;
}

// p points at the '[' of a set, ec at its ']'.
bool MatchBracketClass(int c, const char* p, const char* ec) {
  // The answer for a character found in the set; the end of the function returns the opposite.
  bool sig = true;
  if (*(p + 1) == '^') {
    sig = false;
    p++;
  }
  while (++p < ec) {
    if (*p == kEscape) {
      p++;
      if (MatchClass(c, Uchar(*p))) return sig;
    } else if (*(p + 1) == '-' && p + 2 < ec) {
      // Reached when a character stands between '-' and the closing ']'. In "[a-]" none does, so
      // the '-' is a member of its own.
      p += 2;
      if (Uchar(*(p - 2)) <= c && c <= Uchar(*p)) return sig;
    } else if (Uchar(*p) == c) {
      return sig;
    }
  }
  return !sig;
}

// ep must be what ClassEnd returned for p, so that ep - 1 is the ']' of a set. At the end of the
// subject even '.' fails, which is what ends the loops of MaxExpand and MinExpand.
bool SingleMatch(MatchState* ms, const char* s, const char* p, const char* ep) {
  if (s >= ms->srcEnd) return false;
  const int c = Uchar(*s);
  switch (*p) {
    case '.': return true;
    case kEscape: return MatchClass(c, Uchar(*(p + 1)));
    case '[': return MatchBracketClass(c, p, ep - 1);
    default: return Uchar(*p) == c;
  }
}

// p points at the two delimiters behind "%b". For "(a(b)c)" the count of open ones goes 1, 2, 1, 0
// and the result is the place after the last ')'.
const char* MatchBalance(MatchState* ms, const char* s, const char* p) {
  if (p >= ms->patternEnd - 1) luaL_error(ms->L, "malformed pattern (missing arguments to '%%b')");
  if (s >= ms->srcEnd || *s != *p) return nullptr;
  const char b = *p, e = *(p + 1);
  int open = 1;
  const char* start = s;
  while (++s < ms->srcEnd) {
    // The closing delimiter is tested first so that equal delimiters work: with "%b||" the second
    // '|' closes the pair instead of opening another.
    if (*s == e) {
      if (--open == 0) {
        Spend(ms, static_cast<size_t>(s - start));
        return s + 1;
      }
    } else if (*s == b) {
      open++;
    }
  }
  Spend(ms, static_cast<size_t>(s - start));
  return nullptr;
}

// Takes as many characters as the item allows, then gives them back one at a time until the rest
// matches. For "a*ab" on "aaab" i starts at 3, where the rest fails, and succeeds at 2.
const char* MaxExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
  ptrdiff_t i = 0;
  while (SingleMatch(ms, s + i, p, ep)) i++;
  Spend(ms, static_cast<size_t>(i));
  while (i >= 0) {
    const char* res = Match(ms, s + i, ep + 1);
    if (res) return res;
    i--;
  }
  return nullptr;
}

// Tries the rest of the pattern first and takes one more character when that fails. No work is
// reported here because the Match call of each round counts itself.
const char* MinExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
  for (;;) {
    const char* res = Match(ms, s, ep + 1);
    if (res != nullptr) return res;
    if (!SingleMatch(ms, s, p, ep)) return nullptr;
    s++;
  }
}

// The capture is recorded before the rest is matched, since the rest closes it or refers back to
// it. When the rest fails, the level is given back so that another attempt can reuse the slot.
const char* StartCapture(MatchState* ms, const char* s, const char* p, ptrdiff_t what) {
  const int level = ms->level;
  if (level >= kMaxCaptures) luaL_error(ms->L, "too many captures");
  ms->capture[level].init = s;
  ms->capture[level].len = what;
  ms->level = level + 1;
  const char* res = Match(ms, s, p);
  if (res == nullptr) ms->level--;
  return res;
}

const char* EndCapture(MatchState* ms, const char* s, const char* p) {
  const int l = CaptureToClose(ms);
  ms->capture[l].len = s - ms->capture[l].init;
  const char* res = Match(ms, s, p);
  // Opened again because an earlier choice may close the same capture elsewhere: when the "a*" in
  // "(a*)b" gives back a character, CaptureToClose must find the capture open.
  if (res == nullptr) ms->capture[l].len = kCapUnfinished;
  return res;
}

const char* MatchCapture(MatchState* ms, const char* s, int l) {
  l = CheckCapture(ms, l);
  const auto len = static_cast<size_t>(ms->capture[l].len);
  Spend(ms, len);
  // The length is compared first to keep memcmp inside the subject. A position capture's -2 has
  // become a huge size_t, so a back reference to one does not match.
  if (static_cast<size_t>(ms->srcEnd - s) >= len && std::memcmp(ms->capture[l].init, s, len) == 0) return s + len;
  return nullptr;
}

// Returns the end of the match, or null. Items without a choice are stepped through by the jump to
// init; a choice that may have to be undone calls Match again, and matchDepth limits that nesting.
// Reads at p + 1 or ep may land on patternEnd, where the NUL that ends a Lua string stands.
const char* Match(MatchState* ms, const char* s, const char* p) {
  if (ms->matchDepth-- == 0) luaL_error(ms->L, "pattern too complex");
  Spend(ms, 1);
init:
  if (p != ms->patternEnd) {
    switch (*p) {
      case '(':
        if (*(p + 1) == ')') {
          s = StartCapture(ms, s, p + 2, kCapPosition);
        } else {
          s = StartCapture(ms, s, p + 1, kCapUnfinished);
        }
        break;
      case ')':
        s = EndCapture(ms, s, p + 1);
        break;
      case '$':
        // '$' is an anchor at the very end of the pattern; elsewhere it is an ordinary character.
        if (p + 1 != ms->patternEnd) goto dflt;
        s = (s == ms->srcEnd) ? s : nullptr;
        break;
      case kEscape:
        switch (*(p + 1)) {
          case 'b':
            s = MatchBalance(ms, s, p + 2);
            if (s != nullptr) {
              p += 4;
              goto init;
            }
            break;
          case 'f': {
            p += 2;
            if (*p != '[') luaL_error(ms->L, "missing '[' after '%%f' in pattern");
            const char* ep = ClassEnd(ms, p);
            // The frontier test takes no character: it compares the two neighbours of s, with NUL
            // standing in beyond either end. So "%f[%a]" matches at the start of "abc", between
            // NUL and 'a'.
            const char previous = (s == ms->srcInit) ? '\0' : *(s - 1);
            const char current = (s < ms->srcEnd) ? *s : '\0';
            if (!MatchBracketClass(Uchar(previous), p, ep - 1) && MatchBracketClass(Uchar(current), p, ep - 1)) {
              p = ep;
              goto init;
            }
            s = nullptr;
            break;
          }
          case '0': case '1': case '2': case '3': case '4':
          case '5': case '6': case '7': case '8': case '9':
            s = MatchCapture(ms, s, Uchar(*(p + 1)));
            if (s != nullptr) {
              p += 2;
              goto init;
            }
            break;
          default:
            goto dflt;
        }
        break;
      default:
      dflt: {
        const char* ep = ClassEnd(ms, p);
        if (!SingleMatch(ms, s, p, ep)) {
          // These three marks allow zero repeats, so the item is skipped; '+' is absent because it
          // needs one.
          if (*ep == '*' || *ep == '?' || *ep == '-') {
            p = ep + 1;
            goto init;
          }
          s = nullptr;
        } else {
          switch (*ep) {
            case '?': {
              const char* res = Match(ms, s + 1, ep + 1);
              if (res != nullptr) {
                s = res;
              } else {
                p = ep + 1;
                goto init;
              }
              break;
            }
            // The character just matched is the one '+' requires, so the expansion starts behind
            // it and may be empty.
            case '+': s = MaxExpand(ms, s + 1, p, ep); break;
            case '*': s = MaxExpand(ms, s, p, ep); break;
            case '-': s = MinExpand(ms, s, p, ep); break;
            default:
              s++;
              p = ep;
              goto init;
          }
        }
        break;
      }
    }
  }
  // The cases above leave the switch instead of returning, so that the depth taken at entry is
  // given back on failure too.
  ms->matchDepth++;
  return s;
}

// The length of capture i (the whole match for i 0 without captures); pushes a position capture.
ptrdiff_t GetOneCapture(MatchState* ms, int i, const char* s, const char* e, const char** cap) {
  if (i >= ms->level) {
    // Without captures, index 0 means the whole match, so "%1" in a gsub replacement then works
    // like "%0".
    if (i != 0) luaL_error(ms->L, "invalid capture index %%%d", i + 1);
    *cap = s;
    return e - s;
  }
  const ptrdiff_t len = ms->capture[i].len;
  *cap = ms->capture[i].init;
  if (len == kCapUnfinished) {
    luaL_error(ms->L, "unfinished capture");
  } else if (len == kCapPosition) {
    // The value stays on the stack: PushOneCapture leaves it as the result and AddString moves it
    // into the buffer.
    lua_pushinteger(ms->L, (ms->capture[i].init - ms->srcInit) + 1);
  }
  return len;
}

void PushOneCapture(MatchState* ms, int i, const char* s, const char* e) {
  const char* cap = nullptr;
  const ptrdiff_t len = GetOneCapture(ms, i, s, e, &cap);
  if (len != kCapPosition) lua_pushlstring(ms->L, cap, static_cast<size_t>(len));
}

int PushCaptures(MatchState* ms, const char* s, const char* e) {
  // string.find passes a null s because it returns the bounds itself, so no whole match is added
  // when the pattern has no captures.
  const int levels = (ms->level == 0 && s) ? 1 : ms->level;
  luaL_checkstack(ms->L, levels, "too many captures");
  for (int i = 0; i < levels; i++) PushOneCapture(ms, i, s, e);
  return levels;
}

// strpbrk stops at a NUL, so the pattern is searched piece by piece. For "a", NUL, "b" (l is 3)
// upto goes 0, 2, 4 and the loop ends.
bool NoSpecials(const char* p, size_t l) {
  size_t upto = 0;
  do {
    if (std::strpbrk(p + upto, kSpecials)) return false;
    upto += std::strlen(p + upto) + 1;  // a pattern may hold NUL bytes
  } while (upto <= l);
  return true;
}

// Does not set level, so ReprepState must run before Match.
void PrepState(MatchState* ms, lua_State* L, const char* s, size_t ls, const char* p, size_t lp) {
  ms->L = L;
  ms->matchDepth = kMaxMatchDepth;
  ms->srcInit = s;
  ms->srcEnd = s + ls;
  ms->patternEnd = p + lp;
  ms->work = 0;
}

void ReprepState(MatchState* ms) {
  ms->level = 0;
  ms->matchDepth = kMaxMatchDepth;
}

// A 1-based position relative to a string of length len, as the string functions read "init".
size_t PositionFrom(lua_Integer pos, size_t len) {
  // For a length of 5, position -3 gives 3, and -9 is clamped to 1. A positive position beyond the
  // end is returned as it is and the callers deal with it.
  if (pos > 0) return static_cast<size_t>(pos);
  if (pos == 0) return 1;
  if (pos < -static_cast<lua_Integer>(len)) return 1;
  return len + static_cast<size_t>(pos) + 1;
}

// The first place of the plain text p in s, the examined characters reported as work.
const char* FindPlain(MatchState* ms, const char* s, size_t ls, const char* p, size_t lp) {
  // Must come before the search below, where lp - 1 would wrap around for an empty text.
  if (lp == 0) return s;
  if (lp > ls) return nullptr;
  const char* const last = s + (ls - lp);
  const char* at = s;
  while (at <= last) {
    const auto* hit = static_cast<const char*>(std::memchr(at, *p, static_cast<size_t>(last - at) + 1));
    if (hit == nullptr) {
      Spend(ms, static_cast<size_t>(last - at) + 1);
      return nullptr;
    }
    Spend(ms, static_cast<size_t>(hit - at) + lp);
    if (std::memcmp(hit + 1, p + 1, lp - 1) == 0) return hit;
    at = hit + 1;
  }
  return nullptr;
}

int FindAux(lua_State* L, bool find) {
  size_t ls = 0, lp = 0;
  const char* s = luaL_checklstring(L, 1, &ls);
  const char* p = luaL_checklstring(L, 2, &lp);
  const size_t init = PositionFrom(luaL_optinteger(L, 3, 1), ls) - 1;
  if (init > ls) {
    luaL_pushfail(L);
    return 1;
  }
  MatchState ms;
  PrepState(&ms, L, s, ls, p, lp);
  // A pattern without special characters is searched as plain text, even when the script did not
  // ask for it.
  if (find && (lua_toboolean(L, 4) || NoSpecials(p, lp))) {
    const char* hit = FindPlain(&ms, s + init, ls - init, p, lp);
    if (hit != nullptr) {
      lua_pushinteger(L, (hit - s) + 1);
      // For a hit at offset 2 with lp 3 the results are 3 and 5: 1-based, both ends included.
      lua_pushinteger(L, static_cast<lua_Integer>((hit - s) + lp));
      return 2;
    }
  } else {
    const char* s1 = s + init;
    const bool anchor = (*p == '^');
    if (anchor) {
      p++;
      lp--;
    }
    PrepState(&ms, L, s, ls, p, lp);
    // The end of the subject is tried as well, since a pattern such as "a*" can match the empty
    // text there. An anchored pattern gets one attempt.
    do {
      ReprepState(&ms);
      const char* res = Match(&ms, s1, p);
      if (res != nullptr) {
        if (find) {
          lua_pushinteger(L, (s1 - s) + 1);
          lua_pushinteger(L, res - s);
          return PushCaptures(&ms, nullptr, nullptr) + 2;
        }
        return PushCaptures(&ms, s1, res);
      }
    } while (s1++ < ms.srcEnd && !anchor);
  }
  luaL_pushfail(L);
  return 1;
}

int StrFind(lua_State* L) { return FindAux(L, true); }
int StrMatch(lua_State* L) { return FindAux(L, false); }

// Kept in a userdata between the iterator's calls; its pointers lead into the two strings held as
// upvalues 1 and 2.
struct GMatchState {
  const char* src;
  const char* p;
  const char* lastMatch;
  MatchState ms;
};

int GMatchNext(lua_State* L) {
  auto* gm = static_cast<GMatchState*>(lua_touserdata(L, lua_upvalueindex(3)));
  // The iterator may be called from another coroutine than the one that made it, and results and
  // errors belong to the caller's stack.
  gm->ms.L = L;
  for (const char* src = gm->src; src <= gm->ms.srcEnd; src++) {
    ReprepState(&gm->ms);
    const char* e = Match(&gm->ms, src, gm->p);
    // Skips an empty match right where the last one ended. For "%a*" on "abc" the first call
    // yields "abc"; the next finds the empty text at that same end, passes over it and finishes.
    if (e != nullptr && e != gm->lastMatch) {
      gm->src = gm->lastMatch = e;
      return PushCaptures(&gm->ms, src, e);
    }
  }
  return 0;
}

int StrGMatch(lua_State* L) {
  size_t ls = 0, lp = 0;
  const char* s = luaL_checklstring(L, 1, &ls);
  const char* p = luaL_checklstring(L, 2, &lp);
  size_t init = PositionFrom(luaL_optinteger(L, 3, 1), ls) - 1;
  lua_settop(L, 2);  // the closure keeps both strings alive
  auto* gm = static_cast<GMatchState*>(lua_newuserdatauv(L, sizeof(GMatchState), 0));
  // A start beyond the text is set one past srcEnd, so the iterator's loop ends at once without a
  // match.
  if (init > ls) init = ls + 1;
  PrepState(&gm->ms, L, s, ls, p, lp);
  gm->src = s + init;
  // A leading '^' is not removed here, and Match has no case for it, so it stands for the
  // character itself.
  gm->p = p;
  gm->lastMatch = nullptr;
  lua_pushcclosure(L, GMatchNext, 3);
  return 1;
}

void AddString(MatchState* ms, luaL_Buffer* b, const char* s, const char* e) {
  lua_State* L = ms->L;
  size_t l = 0;
  const char* news = lua_tolstring(L, 3, &l);
  const char* p = nullptr;
  while ((p = static_cast<const char*>(std::memchr(news, kEscape, l))) != nullptr) {
    luaL_addlstring(b, news, static_cast<size_t>(p - news));
    p++;
    // For a '%' at the very end this reads the string's closing NUL, which leads to the error
    // below.
    if (*p == kEscape) {
      luaL_addchar(b, *p);
    } else if (*p == '0') {
      luaL_addlstring(b, s, static_cast<size_t>(e - s));
    } else if (std::isdigit(Uchar(*p))) {
      const char* cap = nullptr;
      const ptrdiff_t len = GetOneCapture(ms, *p - '1', s, e, &cap);
      if (len == kCapPosition) {
        luaL_addvalue(b);
      } else {
        luaL_addlstring(b, cap, static_cast<size_t>(len));
      }
    } else {
      luaL_error(L, "invalid use of '%c' in replacement string", kEscape);
    }
    l -= static_cast<size_t>(p + 1 - news);
    news = p + 1;
  }
  luaL_addlstring(b, news, l);
}

// Adds the replacement of one match; false when the original text was kept.
bool AddValue(MatchState* ms, luaL_Buffer* b, const char* s, const char* e, int kind) {
  lua_State* L = ms->L;
  switch (kind) {
    case LUA_TFUNCTION: {
      lua_pushvalue(L, 3);
      const int n = PushCaptures(ms, s, e);
      lua_call(L, n, 1);
      break;
    }
    case LUA_TTABLE:
      PushOneCapture(ms, 0, s, e);
      lua_gettable(L, 3);
      break;
    default:
      AddString(ms, b, s, e);
      return true;
  }
  if (!lua_toboolean(L, -1)) {
    // The value must leave the stack before text is added, because the buffer needs its own top
    // back.
    lua_pop(L, 1);
    luaL_addlstring(b, s, static_cast<size_t>(e - s));
    return false;
  }
  if (!lua_isstring(L, -1)) luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
  luaL_addvalue(b);
  return true;
}

int StrGSub(lua_State* L) {
  size_t srcl = 0, lp = 0;
  const char* src = luaL_checklstring(L, 1, &srcl);
  const char* p = luaL_checklstring(L, 2, &lp);
  const char* lastMatch = nullptr;
  const int kind = lua_type(L, 3);
  // An empty pattern can match before each character and once at the end, hence the length plus
  // one: "abc" with "" and "-" gives "-a-b-c-" and 4.
  const lua_Integer maxReplacements = luaL_optinteger(L, 4, static_cast<lua_Integer>(srcl) + 1);
  const bool anchor = (*p == '^');
  lua_Integer n = 0;
  bool changed = false;
  MatchState ms;
  luaL_Buffer b;
  luaL_argexpected(L, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE, 3,
                   "string/function/table");
  luaL_buffinit(L, &b);
  if (anchor) {
    p++;
    lp--;
  }
  PrepState(&ms, L, src, srcl, p, lp);
  while (n < maxReplacements) {
    ReprepState(&ms);
    const char* e = Match(&ms, src, p);
    if (e != nullptr && e != lastMatch) {
      n++;
      // AddValue stands first because it must run for each match; the other way round, a true flag
      // would skip it.
      changed = AddValue(&ms, &b, src, e, kind) || changed;
      src = lastMatch = e;
    } else if (src < ms.srcEnd) {
      luaL_addchar(&b, *src++);
    } else {
      break;
    }
    if (anchor) break;
  }
  if (!changed) {
    // When no replacement took effect, the original string is returned instead of an equal copy. n
    // still counts the matches.
    lua_pushvalue(L, 1);
  } else {
    luaL_addlstring(&b, src, static_cast<size_t>(ms.srcEnd - src));
    luaL_pushresult(&b);
  }
  lua_pushinteger(L, n);
  return 2;
}

// Calls the library's own function (upvalue 1) with the arguments of this call, one result.
int CallOriginal(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

// string.rep: the library's own, except that copies of an empty text (which it would make one by
// one, however many are asked for) give the empty text at once. Its checks are made here, so that
// their errors name this call.
int StrRep(lua_State* L) {
  size_t l = 0, lsep = 0;
  luaL_checklstring(L, 1, &l);
  const lua_Integer n = luaL_checkinteger(L, 2);
  luaL_optlstring(L, 3, "", &lsep);
  if (n <= 0 || l + lsep == 0) {
    lua_pushliteral(L, "");
    return 1;
  }
  constexpr auto kMaxSize = static_cast<size_t>(INT_MAX);
  // Dividing the limit avoids the overflow that multiplying by n could cause; n is above zero
  // here. One separator too many is counted, as n copies need n - 1.
  if (l + lsep < l || l + lsep > kMaxSize / static_cast<size_t>(n)) return luaL_error(L, "resulting string too large");
  return CallOriginal(L);
}

// The table library's check that the argument is a table or has the metamethods used.
void CheckTable(lua_State* L, int arg, const char* metamethod) {
  // A value that is not a table passes when its metatable has the named field; otherwise
  // luaL_checktype raises the usual type error.
  if (lua_type(L, arg) == LUA_TTABLE) return;
  if (lua_getmetatable(L, arg)) {
    const bool has = lua_getfield(L, -1, metamethod) != LUA_TNIL;
    lua_pop(L, 2);
    if (has) return;
  }
  luaL_checktype(L, arg, LUA_TTABLE);
}

// table.move (a1, f, e, t [, a2]): the library's own, called over chunks of the range with a
// check between them; an overlapping move upwards in one table goes from the top chunk down. Its
// checks are made here, so that their errors name this call.
int TableMove(lua_State* L) {
  const lua_Integer f = luaL_checkinteger(L, 2);
  const lua_Integer e = luaL_checkinteger(L, 3);
  const lua_Integer t = luaL_checkinteger(L, 4);
  const int destination = !lua_isnoneornil(L, 5) ? 5 : 1;
  CheckTable(L, 1, "__index");
  CheckTable(L, destination, "__newindex");
  if (e >= f) {
    // Keeps e - f + 1 from overflowing: f 0 with e LUA_MAXINTEGER is refused. The next check, and
    // count further down, rely on it.
    luaL_argcheck(L, f > 0 || e < LUA_MAXINTEGER + f, 3, "too many elements to move");
    luaL_argcheck(L, t <= LUA_MAXINTEGER - (e - f + 1) + 1, 4, "destination wrap around");
  }
  if (e < f || e - f < kMoveChunk) return CallOriginal(L);
  const lua_Integer count = e - f + 1;
  // Moving 1..100000 to 2 in one table takes 34465..100000 first, then 1..34464. From the bottom
  // up, the first chunk would overwrite element 65537 before it was read.
  const bool downward = t > f && t <= e && (destination == 1 || lua_compare(L, 1, destination, LUA_OPEQ));
  for (lua_Integer done = 0; done < count; done += kMoveChunk) {
    const lua_Integer size = count - done < kMoveChunk ? count - done : kMoveChunk;
    const lua_Integer offset = downward ? count - done - size : done;
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_pushinteger(L, f + offset);
    lua_pushinteger(L, f + offset + size - 1);
    lua_pushinteger(L, t + offset);
    lua_pushvalue(L, destination);
    lua_call(L, 5, 0);
    // An error raised here leaves the chunks moved so far in the destination.
    RunCheck(L);
  }
  lua_pushvalue(L, destination);
  return 1;
}

// Replaces field `name` of the table at `index` by fn with the old value as its upvalue.
void Wrap(lua_State* L, int index, const char* name, lua_CFunction fn) {
  // index must be absolute, because the old value pushed here shifts relative indices.
  lua_getfield(L, index, name);
  lua_pushcclosure(L, fn, 1);
  lua_setfield(L, index, name);
}

}  // namespace

// A null check is stored as a null pointer, which RunCheck skips, so it turns the checks off.
void SetPluginLongCallCheck(lua_State* L, PluginLongCallCheck check) {
  lua_pushlightuserdata(L, reinterpret_cast<void*>(check));
  lua_setfield(L, LUA_REGISTRYINDEX, kCheckKey);
}

void InstallBoundedStringFunctions(lua_State* L, int index) {
  // Fixed before the pushes below, which would make a negative index point at another slot.
  index = lua_absindex(L, index);
  lua_pushcfunction(L, StrFind);
  lua_setfield(L, index, "find");
  lua_pushcfunction(L, StrMatch);
  lua_setfield(L, index, "match");
  lua_pushcfunction(L, StrGMatch);
  lua_setfield(L, index, "gmatch");
  lua_pushcfunction(L, StrGSub);
  lua_setfield(L, index, "gsub");
  // Opened again, the library table already holds the bounded rep: wrap only the original.
  lua_getfield(L, index, "rep");
  const bool original = lua_tocfunction(L, -1) != StrRep;
  lua_pop(L, 1);
  if (original) Wrap(L, index, "rep", StrRep);
}

void InstallBoundedTableFunctions(lua_State* L, int index) {
  index = lua_absindex(L, index);
  lua_getfield(L, index, "move");
  // lua_tocfunction sees through the closure and its upvalue, so an installed TableMove is
  // recognised. Wrapping it again would make it call itself as the library's function.
  const bool original = lua_tocfunction(L, -1) != TableMove;
  lua_pop(L, 1);
  if (original) Wrap(L, index, "move", TableMove);
}
