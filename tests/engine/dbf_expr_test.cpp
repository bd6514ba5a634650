// The expression compiler and evaluator: tokens, grouping, names, literals,
// type rules, text comparison and the error messages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dbf_date.h"
#include "engine/dbf_expr.h"
#include "tests/engine/expr_fixture.h"

namespace {

// Builds the expected text from the engine's own FromYmd, so a match shows that the literal parser
// and FromYmd agree. ExprFields pins an actual day number, 2444240.
std::string DateOf(int y, int m, int d) { return "Date:" + std::to_string(TdbDBFDate::FromYmd(y, m, d)); }

// For every pair of operator levels: the expression groups like its tighter
// parenthesised form and unlike the looser one.
TEST(ExprGrouping, EveryPairOfLevelsBindsByLevel) {
  struct Grouping {
    const char* expr;
    const char* tight;
    const char* loose;
  };
  // The numbers at the row ends are the two levels being paired, a lower number binding tighter: 2
  // is the power, 3 is * and /, 4 is + and -, 5 the comparisons, 6 NOT, 7 AND, 8 OR. Operands are
  // picked so that the two groupings give different results: 2 * 3 ^ 2 is 18 when the power goes
  // first and 36 otherwise.
  const std::vector<Grouping> cases = {
      {"2 * 3 ^ 2", "2 * (3 ^ 2)", "(2 * 3) ^ 2"},  // 2 / 3
      {"2 ^ 3 * 2", "(2 ^ 3) * 2", "2 ^ (3 * 2)"},
      {"1 + 2 ^ 2", "1 + (2 ^ 2)", "(1 + 2) ^ 2"},  // 2 / 4
      {"2 ^ 2 + 1", "(2 ^ 2) + 1", "2 ^ (2 + 1)"},
      {"2 ^ 2 = 4", "(2 ^ 2) = 4", "2 ^ (2 = 4)"},                            // 2 / 5
      {"NOT 2 ^ 2 = 4", "NOT ((2 ^ 2) = 4)", "(NOT 2) ^ 2 = 4"},              // 2 / 6
      {"2 ^ 2 = 4 AND .T.", "((2 ^ 2) = 4) AND .T.", "2 ^ (2 = 4 AND .T.)"},  // 2 / 7
      {"2 ^ 2 = 4 OR .F.", "((2 ^ 2) = 4) OR .F.", "2 ^ (2 = 4 OR .F.)"},     // 2 / 8
      {"2 + 3 * 4", "2 + (3 * 4)", "(2 + 3) * 4"},                            // 3 / 4
      {"2 * 3 + 4", "(2 * 3) + 4", "2 * (3 + 4)"},
      {"2 * 3 = 6", "(2 * 3) = 6", "2 * (3 = 6)"},                            // 3 / 5
      {"NOT 2 * 3 = 6", "NOT ((2 * 3) = 6)", "(NOT 2) * 3 = 6"},              // 3 / 6
      {"2 * 3 = 6 AND .T.", "((2 * 3) = 6) AND .T.", "2 * (3 = 6 AND .T.)"},  // 3 / 7
      {"2 * 3 = 6 OR .F.", "((2 * 3) = 6) OR .F.", "2 * (3 = 6 OR .F.)"},     // 3 / 8
      {"1 + 1 = 2", "(1 + 1) = 2", "1 + (1 = 2)"},                            // 4 / 5
      {"2 = 1 + 1", "2 = (1 + 1)", "(2 = 1) + 1"},
      {"NOT 1 + 1 = 3", "NOT ((1 + 1) = 3)", "(NOT 1) + 1 = 3"},               // 4 / 6
      {"1 + 1 = 2 AND .T.", "((1 + 1) = 2) AND .T.", "1 + (1 = 2 AND .T.)"},   // 4 / 7
      {"1 + 1 = 2 OR .F.", "((1 + 1) = 2) OR .F.", "1 + (1 = 2 OR .F.)"},      // 4 / 8
      {"NOT 1 = 2", "NOT (1 = 2)", "(NOT 1) = 2"},                             // 5 / 6
      {".F. AND .F. = .F.", ".F. AND (.F. = .F.)", "(.F. AND .F.) = .F."},     // 5 / 7
      {".T. OR .F. = .F.", ".T. OR (.F. = .F.)", "(.T. OR .F.) = .F."},        // 5 / 8
      {"NOT .F. AND .F.", "(NOT .F.) AND .F.", "NOT (.F. AND .F.)"},           // 6 / 7
      {"NOT .T. OR .T.", "(NOT .T.) OR .T.", "NOT (.T. OR .T.)"},              // 6 / 8
      {".T. OR .T. AND .F.", ".T. OR (.T. AND .F.)", "(.T. OR .T.) AND .F."},  // 7 / 8
      {".F. AND .T. OR .T.", "(.F. AND .T.) OR .T.", ".F. AND (.T. OR .T.)"},
  };
  for (const Grouping& g : cases) {
    EXPECT_EQ(Eval(g.expr), Eval(g.tight)) << g.expr;
    // Without this check a row whose two groupings happen to agree would prove nothing. An error
    // counts as a different result too: (2 = 1) + 1 adds a number to a Boolean and yields an error
    // text, where 2 = (1 + 1) yields true.
    EXPECT_NE(Eval(g.expr), Eval(g.loose)) << g.expr;
  }
}

TEST(ExprGrouping, OneLevelGroupsLeftToRight) {
  // The power also groups from the left: 2 ^ 3 ^ 2 is 8 ^ 2 = 64, not 2 ^ 9 = 512. A fractional
  // exponent loses its fraction, so 2 ^ 2.9 is 2 ^ 2 = 4, while a negative one gives the
  // reciprocal.
  ExpectAll({{"8 - 3 - 2", "Number:3"},
             {"2 ^ 3 ^ 2", "Number:64"},
             {"16 / 4 / 2", "Number:2"},
             {"2 + 3 * 4", "Number:14"},
             {"2 ^ 3", "Number:8"},
             {"2 ** 3", "Number:8"},
             {"2 ^ 0", "Number:1"},
             {"2 ^ -2", "Number:0.25"},
             {"2 ^ 2.9", "Number:4"}});
}

// NOT in the middle takes everything up to the end of its parentheses.
TEST(ExprGrouping, NotTakesTheRestOfItsGroup) {
  // Counts the operand sets for which the two groupings disagree. That happens when a is 0 and c
  // is 3: the rest of the group belongs to NOT, so the AND is false, while a separate OR would
  // make the whole true.
  int differs = 0;
  for (int a : {0, 1})
    for (int b : {0, 2})
      for (int c : {0, 3}) {
        // Puts the digits in place of the first a, b and c of the pattern. A pattern must hold all
        // three in lower case, since replace throws when find has no match, and its operators must
        // stay in upper case so that no letter of AND is taken for an operand.
        const auto v = [&](const char* pattern) {
          std::string s = pattern;
          for (auto [key, val] : {std::pair{'a', a}, std::pair{'b', b}, std::pair{'c', c}})
            s.replace(s.find(key), 1, std::to_string(val));
          return Eval(s);
        };
        const std::string got = v("a = 1 AND NOT b = 2 OR c = 3");
        EXPECT_EQ(got, v("a = 1 AND ((NOT b = 2) OR c = 3)")) << a << b << c;
        if (got != v("(a = 1 AND NOT b = 2) OR c = 3")) ++differs;
      }
  EXPECT_GT(differs, 0);
  // Parentheses end the reach of NOT: (NOT .F.) AND .F. is false, while NOT over the whole AND
  // would be true.
  ExpectAll({{"1 = 1 AND NOT NOT .T.", "Boolean:T"}, {"(NOT .F.) AND .F.", "Boolean:F"}});
}

TEST(ExprTokens, OperatorSpellings) {
  // PID is 17 in the sample record. The last rows have no blanks around the operators: in 17.AND.
  // the period opens the operator and is not a decimal point, while in 17.0.or. the first period
  // belongs to the number and the second to the operator.
  ExpectAll({{"PID == 17", "Boolean:T"},
             {"PID EQ 17", "Boolean:T"},
             {"PID eq 17", "Boolean:T"},
             {"PID # 16", "Boolean:T"},
             {"PID != 16", "Boolean:T"},
             {"PID NE 16", "Boolean:T"},
             {"PID <> 17", "Boolean:F"},
             {"PID => 17", "Boolean:T"},
             {"PID =< 17", "Boolean:T"},
             {"PID GE 18", "Boolean:F"},
             {"PID LE 16", "Boolean:F"},
             {"PID GT 16", "Boolean:T"},
             {"PID LT 18", "Boolean:T"},
             {".T. .AND. .T.", "Boolean:T"},
             {".F. .or. .T.", "Boolean:T"},
             {".NOT. .F.", "Boolean:T"},
             {"! .F.", "Boolean:T"},
             {"not .T.", "Boolean:F"},
             {"PID=17and NAME='IVANOV'", "Boolean:T"},
             {"PID=17.AND.NAME='IVANOV'", "Boolean:T"},
             {"PID=17.0.or.PID=1.5", "Boolean:T"},
             {"  PID = 17  ", "Boolean:T"}});
}

TEST(ExprTokens, Literals) {
  // Each kind of text delimiter lets the other quotes stand inside. Malformed values do not all
  // raise: 1.2.3 reads as 0 and a day missing from the calendar as date 0, but braces around
  // something that is no date at all are an error.
  ExpectAll({{"'it'", "Text:'it'"},
             {"\"it's\"", "Text:'it's'"},
             {"[say \"it's\"]", "Text:'say \"it's\"'"},
             {".t.", "Boolean:T"},
             {".F.", "Boolean:F"},
             {"+5", "Number:5"},
             {"-2.5", "Number:-2.5"},
             {"1.2.3", "Number:0"},
             {"{}", "Date:1e+100"},
             {"{20240231}", "Date:0"},
             {"{xyz}", "error:'xyz' is not a valid date"}});
  EXPECT_EQ(Eval("{20240131}"), DateOf(2024, 1, 31));
  EXPECT_EQ(Eval("{31.01.2024}"), DateOf(2024, 1, 31));
  // Blank input is not a syntax error: it compiles to nothing, and a caller has to expect a result
  // without a tree.
  EXPECT_EQ(Eval(""), "no tree");
  EXPECT_EQ(Eval("   "), "no tree");
}

TEST(ExprNames, FieldsVariablesAndQualifiedNames) {
  // An unqualified name is cut to 10 characters, so SECOND_NAME finds SECOND_NAM. A qualified name
  // counts with its prefix: EMP.NAME has 8 characters and resolves, EMP.SECOND_NAM has 14 and does
  // not. An unresolved name is reported as a missing function, by the part before the period only.
  ExpectAll({{"NAME", "Text:'IVANOV    '"},
             {"name = 'IVANOV'", "Boolean:T"},
             {"SECOND_NAME = 'PETROVICH'", "Boolean:T"},  // the first 10 characters count
             {"EMP.NAME = 'IVANOV'", "Boolean:T"},
             {"emp->name = 'IVANOV'", "Boolean:T"},
             {"EMP.SECOND_NAM", "error:There is no function for EMP"},  // longer than 10
             {"PS_DATABASE.LAST_NAME = 'X'", "error:There is no function for PS_DATABASE"},
             {"NOTE = 1", "error:There is no function for NOTE"},
             {"FOO(1)", "error:There is no function for FOO"},
             {"DELETED = ' '", "Boolean:T"},  // the field, not the function
             {"DELETED()", "Boolean:F"},
             {"TRUE AND NOT FALSE", "Boolean:T"},
             {"PI > 3.14 AND PI < 3.15", "Boolean:T"}});
}

TEST(ExprFields, FieldTypesReadInPlace) {
  ExpectAll({{"PID", "Number:17"}, {"SUM", "Number:123.45"}, {"BIRTHDAY", "Date:2444240"}, {"ACTIVE", "Boolean:T"}});
  // One field for each odd content: digits followed by a letter, an impossible day, an unknown
  // logical mark, an unknown field type, a blank number, and signed or very long numbers.
  const ExprRecord odd({{"N", 'N', 5},
                        {"D", 'D', 8},
                        {"L", 'L', 1},
                        {"X", 'Y', 3},
                        {"B", 'N', 5},
                        {"NEG", 'N', 8, 2},
                        {"LONG", 'N', 20, 2},
                        {"PLUS", 'N', 4}},
                       {"  12a", "20240231", "?", "abc", "", "  -12.50", "  123456789012345.25", "  +7"});
  // Only the malformed number raises; the blank number, impossible date and unknown logical mark
  // read as 0, 0 and false. A field of unknown type reads as Memo, which does not compare with
  // text. LONG fits a double exactly, 47 bits for the whole part and 2 for the .25, so equality is
  // a fair test.
  ExpectAll({{"N", "error:Invalid numeric value in field EMP->N (12a)"},
             {"D", "Date:0"},
             {"L", "Boolean:F"},
             {"X", "Memo:'abc'"},
             {"B", "Number:0"},
             {"NEG", "Number:-12.5"},
             {"LONG = 123456789012345.25", "Boolean:T"},
             {"PLUS", "Number:7"},
             {"X = 'abc'", "error:The two sides of an operation do not match"}},
            odd);
}

TEST(ExprTypes, OperandsMustMatchAndOperatorsMustFit) {
  // Dates and numbers mix, and the result takes the type of the right operand: BIRTHDAY + 1 is a
  // Number, 1 + BIRTHDAY a Date. Booleans can be tested for equality but have no order.
  ExpectAll({{"PID = '5'", "error:The two sides of an operation do not match"},
             {"'A' = 1", "error:The two sides of an operation do not match"},
             {"BIRTHDAY = 2444240", "Boolean:T"},
             {"BIRTHDAY + 1", "Number:2444241"},
             {"1 + BIRTHDAY", "Date:2444241"},
             {"7 / 2", "Number:3.5"},
             {"1 / 0", "error:Division by zero"},
             {".T. + .T.", "error:A number value is required but invalid"},
             {".T. > .F.", "error:A assigned value is required but invalid"},
             {".T. = .T.", "Boolean:T"},
             {".T. <> .F.", "Boolean:T"},
             {"NOT 1", "error:A assigned value is required but invalid"},
             {"1 AND 1", "error:A assigned value is required but invalid"},
             {"'a' * 'b'", "error:A assigned value is required but invalid"},
             {"NOT 'a'", "error:A assigned value is required but invalid"},
             {"NOT", "error:Target value missing for .NOT. operation"},
             // a right side that can raise is always evaluated
             {".F. AND 1 / 0 = 1", "error:Division by zero"},
             {".T. OR 1 / 0 = 1", "error:Division by zero"}});
}

// AND and OR leave the right side out only when the left decides and the
// right can raise nothing: every error case of the tables above still
// raises on either side of a deciding AND or OR.
TEST(ExprTypes, AndOrLeaveOutOnlyARightSideThatCannotRaise) {
  const ExprRecord odd({{"N", 'N', 5}, {"X", 'Y', 3}, {"NAME", 'C', 4}}, {"  12a", "abc", "ab"});
  // The last three entries evaluate without error alone but are not Boolean, so they raise only as
  // operands of AND or OR.
  const char* errors[] = {"PID = '5'", "'A' = 1", "1 / 0 = 1", ".T. + .T.", ".T. > .F.", "NOT 1", "1 AND 1",
                          "'a' * 'b'", "NOT 'a'", "N = 1",     "X = 'abc'", "1",         "'a'",   "NAME"};
  for (const char* e : errors) {
    // Only the two entries that need bad field contents use the odd record. The comparison goes
    // through string_view because == on two char pointers would compare addresses.
    const ExprRecord& record =
        std::string_view(e) == "N = 1" || std::string_view(e) == "X = 'abc'" ? odd : SampleRecord();
    const std::string alone = Eval(e, record);
    // The first two forms put the failing part to the right of a left side that already decides,
    // the last two put it on the left. So .F. AND (1 / 0 = 1) must report the division by zero,
    // not answer false.
    for (const char* form : {".F. AND (%)", ".T. OR (%)", "(%) AND .F.", "(%) OR .T."}) {
      std::string text = form;
      text.replace(text.find('%'), 1, e);
      const std::string got = Eval(text, record);
      EXPECT_EQ(got.substr(0, 6), "error:") << text;
      // An error raised by the operand itself must come through with its message unchanged. For
      // entries such as 1, which is a plain Number alone, only the error prefix is checked.
      if (alone.starts_with("error:")) {
        EXPECT_EQ(got, alone) << text;
      }
    }
  }
  // These right sides cannot raise, so leaving them out must not change the answer. The rows check
  // the value only, not whether the right side was evaluated.
  ExpectAll({{".F. AND NAME = 'x'", "Boolean:F"},
             {".T. OR DELETED <> '*'", "Boolean:T"},
             {".F. AND (NAME = 'x' OR ACTIVE)", "Boolean:F"},
             {".F. AND NOT BIRTHDAY > {20240101}", "Boolean:F"},
             {".T. AND NAME $ 'x'", "Boolean:F"},
             {".F. OR ACTIVE", "Boolean:T"},
             {"NAME = 'x' AND DELETED <> '*'", "Boolean:F"}});
}

TEST(ExprErrors, CompileMessagesAreExact) {
  // A syntax error quotes the whole expression with its outer blanks removed, even when the fault
  // lies inside parentheses. An unclosed bracket or brace is named by its opening sign.
  ExpectAll({{"NAME =", "error:Syntax Error in expression \"NAME =\""},
             {" NAME 'x' ", "error:Syntax Error in expression \"NAME 'x'\""},
             {"@", "error:Syntax Error in expression \"@\""},
             {"1 = (2 @ 3)", "error:Syntax Error in expression \"1 = (2 @ 3)\""},
             {"PID ! 3", "error:Syntax Error in expression \"PID ! 3\""},
             {"PID ANDX 3", "error:Syntax Error in expression \"PID ANDX 3\""},
             {"(1 = 1", "error:Missing closing parentheses"},
             {"UPPER(NAME", "error:Missing closing parentheses"},
             {".X.", "error:Expecting \".T.\" or \".F.\""},
             {".T", "error:Missing closing period"},
             {"NAME = 'abc", "error:Missing closing \"'\" on literal"},
             {"NAME = \"abc", "error:Missing closing \"\"\" on literal"},
             {"NAME = [abc", "error:Missing closing \"[\" on literal"},
             {"{2024", "error:Missing closing \"{\" on literal"},
             {"()", "error:Expression cannot be evaluated"}});
}

// Texts from outside cannot make compiling or evaluating recurse without
// bound: very deep nesting is refused with its own message.
TEST(ExprErrors, DeepNestingIsRefused) {
  const auto repeat = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  const std::string tooDeep = "error:Expression is nested too deeply";
  EXPECT_EQ(Eval(repeat("(", 5000) + "1" + repeat(")", 5000)), tooDeep);
  // No parentheses here, but left-to-right grouping nests every further + one level deeper, so a
  // long flat chain needs the limit as well.
  EXPECT_EQ(Eval("1" + repeat(" + 1", 20000)), tooDeep);
  EXPECT_EQ(Eval(repeat("NOT ", 5000) + ".T."), tooDeep);
  EXPECT_EQ(Eval(repeat("ABS(", 5000) + "1" + repeat(")", 5000)), tooDeep);
  // The limit must still admit ordinary long expressions: 500 additions, giving 1 + 500 = 501, and
  // 300 nested parentheses.
  EXPECT_EQ(Eval("1" + repeat(" + 1", 500)), "Number:501");
  EXPECT_EQ(Eval(repeat("(", 300) + "1" + repeat(")", 300)), "Number:1");
}

// Text comparison: a record with one field per rule.
const ExprRecord& TextRecord() {
  // Built once and shared by the text tests. SIVAK has IV in the middle, STAR holds a real
  // asterisk, SHORT is filled to its width, CTRL ends in control characters, and CYR is lower-case
  // Cyrillic in 1251 bytes.
  static const ExprRecord record(
      {{"NAME", 'C', 10},
       {"BLANK", 'C', 5},
       {"LOWER", 'C', 6},
       {"LEAD", 'C', 6},
       {"CTRL", 'C', 6},
       {"SHORT", 'C', 2},
       {"SIVAK", 'C', 6},
       {"STAR", 'C', 3},
       {"CYR", 'C', 6}},
      {"IVANOV", "", "abc", "   ABC", "AB\x01\t", "IV", "SIVAK", "IV*", "\xE8\xE2\xE0\xED\xEE\xE2"});
  return record;
}

TEST(ExprText, EmptyTrailingBlanksAndExactness) {
  // Trailing blanks do not count when two texts are compared, yet a text of blanks only is still
  // greater than the empty one; TRIM makes it truly empty. Leading blanks and letter case do
  // count.
  ExpectAll({{"BLANK = ''", "Boolean:F"},  // blanks are not empty
             {"TRIM(BLANK) = ''", "Boolean:T"},
             {"'' = ''", "Boolean:T"},
             {"'' < 'A'", "Boolean:T"},
             {"BLANK > ''", "Boolean:T"},
             {"NAME = 'IVANOV'", "Boolean:T"},
             {"NAME = 'IVANOV   '", "Boolean:T"},
             {"NAME = 'IVAN'", "Boolean:F"},  // no prefix matching
             {"NAME = ' IVANOV'", "Boolean:F"},
             {"LEAD = 'ABC'", "Boolean:F"},
             {"CTRL = 'AB'", "Boolean:T"},  // trailing control characters dropped
             {"LOWER = 'ABC'", "Boolean:F"},
             {"'a' = 'A'", "Boolean:F"}},
            TextRecord());
}

TEST(ExprText, CaseInsensitiveUpperCasesBothByRussianRules) {
  // The last argument turns case-insensitive comparison on. The CYR row needs Cyrillic
  // upper-casing, where each letter moves down by 0x20, as from E8 to C8. Leading blanks still
  // make a difference.
  ExpectAll({{"LOWER = 'ABC'", "Boolean:T"},
             {"NAME = 'ivanov'", "Boolean:T"},
             {"LEAD = 'abc'", "Boolean:F"},
             {"CYR = '\xC8\xC2\xC0\xCD\xCE\xC2'", "Boolean:T"},
             {"'b' $ 'ABC'", "Boolean:F"}},  // $ stays exact
            TextRecord(), true);
}

TEST(ExprText, PartialComparePatterns) {
  // A lone * matches a text that is not blank. A pattern that fails counts as less whatever the
  // letters say, so NAME > 'A*' is false although IVANOV sorts after A.
  ExpectAll({{"NAME = 'IV*'", "Boolean:T"},
             {"SIVAK = 'IV*'", "Boolean:T"},  // the pattern only has to occur
             {"SHORT = 'IV*'", "Boolean:F"},  // shorter than the pattern
             {"NAME = '*NOV'", "Boolean:T"},
             {"NAME = '*NOVX'", "Boolean:F"},
             {"NAME = 'I?A*'", "Boolean:T"},
             {"NAME = 'I?X*'", "Boolean:F"},
             {"NAME = '*?VAN'", "Boolean:F"},  // after a leading "*" "?" is literal
             {"NAME = '*'", "Boolean:T"},
             {"BLANK = '*'", "Boolean:F"},
             {"BLANK <> '*'", "Boolean:T"},
             {"NAME <> '*'", "Boolean:F"},
             {"NAME > 'A*'", "Boolean:F"},  // a failed pattern is "less"
             {"NAME < 'X*'", "Boolean:T"},
             {"STAR = 'IV*'", "Boolean:T"}},
            TextRecord());
  // With partial comparison off, the asterisk is an ordinary character: only STAR, which really
  // holds IV*, equals the pattern.
  ExpectAll({{"NAME = 'IV*'", "Boolean:F"}, {"STAR = 'IV*'", "Boolean:T"}, {"NAME = '*'", "Boolean:F"}}, TextRecord(),
            false, false);
}

TEST(ExprText, OrderFollowsRussianCollation) {
  // Byte order would fail here: a is 0x61 and B is 0x42, and Ё at 0xA8 lies below Б at 0xC1,
  // outside the run of the other Cyrillic letters.
  ExpectAll({{"'a' < 'B'", "Boolean:T"},                            // bytes would say otherwise
             {"'\xA8' > '\xC1'", "Boolean:T"},                      // Ё after Б
             {"'\xE5' < '\xB8' AND '\xB8' < '\xE6'", "Boolean:T"},  // е < ё < ж
             {"'Z' < '\xE0' AND 'z' < '\xC0'", "Boolean:T"},        // Latin before Cyrillic
             {"'ABC' >= 'ABC  '", "Boolean:T"},
             {"'ABD' <= 'ABC'", "Boolean:F"}});
}

TEST(ExprText, ContainsAndConcatenation) {
  // $ asks whether the left text occurs in the right one, trailing blanks included. Minus moves
  // the left side's trailing blanks to the end, so the length stays 3 + 2 = 5, while plus leaves
  // them in the middle.
  ExpectAll({{"'B' $ 'ABC'", "Boolean:T"},
             {"'ABC' $ 'B'", "Boolean:F"},
             {"'B ' $ 'ABC'", "Boolean:F"},
             {"'AB ' - 'CD'", "Text:'ABCD '"},
             {"'AB ' + 'CD'", "Text:'AB CD'"},
             {"'' + 'CD'", "Text:'CD'"},
             {"TRIM(NAME) + '!'", "Text:'IVANOV!'"}});
}

TEST(ExprHandler, LeafCountAndResultType) {
  // Leaves are the fields and constants. Operators, parentheses and function calls add none, so
  // UPPER(NAME) = 'X' has two.
  const struct {
    const char* expr;
    int leaves;
  } cases[] = {{"PID = 17 AND NAME = 'X'", 4}, {"UPPER(NAME) = 'X'", 2}, {"(PID)", 1}, {"NOT ACTIVE", 1}};
  for (const auto& c : cases) {
    TdbExpHandler h;
    h.Compile(c.expr, {}, &SampleRecord().Link());
    EXPECT_EQ(h.LeafCount(), c.leaves) << c.expr;
  }
  TdbExpHandler h;
  // A handler that has compiled nothing still answers, with no leaves and an unknown type. Below,
  // the type is asked for after Evaluate has run.
  EXPECT_EQ(h.LeafCount(), 0);
  EXPECT_EQ(h.ResultType(), TdbExpType::Unknown);
  h.Compile("PID + 1", {}, &SampleRecord().Link());
  h.Evaluate(SampleRecord().Data());
  EXPECT_EQ(h.ResultType(), TdbExpType::Number);
  // A type value without a name of its own still gets a printable text.
  EXPECT_STREQ(TypeName(static_cast<TdbExpType>(11)), "Invalid Value");
}

}  // namespace
