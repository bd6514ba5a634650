// The built-in functions, one table of cases per family.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dbf_date.h"
#include "engine/dbf_expr.h"
#include "tests/engine/expr_fixture.h"

namespace {

// Evaluates short expressions and compares each result, written as its kind and value or as
// "error:" and the message, with the expected text. Most cases run on a default sample record
// whose NAME is IVANOV, PID 17 and BIRTHDAY day 2444240; the table functions at the end also use a
// deleted record and a stub table state. The cases pin down edge rules such as empty text, zero
// positions, rounding and wrong argument types. The date cases replace the process-wide clock and
// must put it back.
TEST(FuncText, TrimCutAndSearch) {
  // LEFT pads short text to the length asked for, but RIGHT returns it as it is. Position 0 or one
  // past the end gives SUBSTR nothing. The optional numbers of STRTRAN are the first occurrence to
  // replace and how many: with 2 and 1, 'ABABAB' becomes 'ABXAB'. ALLTRIM also removes the control
  // character \x01.
  ExpectAll({{"ALLTRIM('  AB \x01')", "Text:'AB'"},
             {"LTRIM(' AB ')", "Text:'AB '"},
             {"TRIM(' AB ')", "Text:' AB'"},
             {"RTRIM('AB  ')", "Text:'AB'"},
             {"ASC('A')", "Number:65"},
             {"ASC('')", "Number:0"},
             {"AT('A', 'BANANA')", "Number:2"},
             {"AT('ANA', 'BANANA', 2)", "Number:4"},  // occurrences overlap
             {"AT('A', 'BANANA', 4)", "Number:0"},
             {"AT('X', 'AB')", "Number:0"},
             {"ATC('ana', 'BANANA')", "Number:2"},
             {"CHR(65)", "Text:'A'"},
             {"CHR(256)", "error:A Byte value is required but invalid"},
             {"LEFT('AB', 4)", "Text:'AB  '"},
             {"LEFT('ABC', 2)", "Text:'AB'"},
             {"LEFT('ABC', 0)", "Text:''"},
             {"LEN(NAME)", "Number:10"},
             {"LEN('')", "Number:0"},
             {"RIGHT('ABC', 2)", "Text:'BC'"},
             {"RIGHT('ABC', 5)", "Text:'ABC'"},
             {"RIGHT('ABC', 0)", "Text:''"},
             {"SUBSTR('ABC', 0)", "Text:''"},
             {"SUBSTR('ABCDE', 2, 3)", "Text:'BCD'"},
             {"SUBSTR('ABC', 2)", "Text:'BC'"},
             {"SUBSTR('ABC', 4)", "Text:''"},
             {"SPACE(3)", "Text:'   '"},
             {"STRTRAN('ABABAB', 'AB', 'X')", "Text:'XXX'"},
             {"STRTRAN('ABABAB', 'AB', 'X', 2)", "Text:'ABXX'"},
             {"STRTRAN('ABABAB', 'AB', 'X', 2, 1)", "Text:'ABXAB'"},
             {"STRTRAN('ABAB', 'AB')", "Text:''"},
             {"STRTRAN('abAB', 'AB', '-')", "Text:'ab-'"},
             {"STRTRAN('ABC', '', 'X')", "Text:'ABC'"},
             {"STRTRAN('', 'A', 'B')", "Text:''"},
             {"LEFT(1, 2)", "error:Text needed for Argument 1 of LEFT"},
             {"LEFT('a')", "error:Number needed for Argument 2 of LEFT"},
             {"upper(NAME, , )", "Text:'IVANOV    '"}});  // empty arguments are skipped
}

TEST(FuncText, CaseAndSound) {
  // The escaped bytes are Cyrillic letters in Windows-1251. A8 and B8 lie outside the run of the
  // other letters, C0 to FF, so case mapping needs them separately. PROPER starts a new word after
  // a hyphen but not after an apostrophe or a digit. In SOUNDEX the first letter does not absorb
  // the code of the next: 'Pfister' keeps the 1 of its f and gives P123.
  ExpectAll({{"UPPER('abc')", "Text:'ABC'"},
             {"UPPER('\xE8\xE2\xE0\xED\xEE\xE2 \xB8') = '\xC8\xC2\xC0\xCD\xCE\xC2 \xA8'", "Boolean:T"},
             {"LOWER('\xC8\xC2\xC0\xCD\xCE\xC2 \xA8') = '\xE8\xE2\xE0\xED\xEE\xE2 \xB8'", "Boolean:T"},
             {"PROPER(\"ivan o'neil-smith 2nd\")", "Text:'Ivan O'neil-Smith 2nd'"},
             {"PROPER('\xE8\xC2\xC0\xCD \xEF\xC5\xD2\xD0') = '\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0'", "Boolean:T"},
             {"SOUNDEX('Robert')", "Text:'R163'"},
             {"SOUNDEX('Rupert')", "Text:'R163'"},
             {"SOUNDEX('Lee')", "Text:'L000'"},
             {"SOUNDEX('Pfister')", "Text:'P123'"},
             {"SOUNDEX('Tymczak')", "Text:'T520'"},  // neighbours equal once the others are dropped
             {"SOUNDEX('')", "Text:'0000'"}});
}

TEST(FuncMath, NumbersAndRanges) {
  // MOD cuts both arguments to whole numbers first: 7.9 and 3.2 become 7 and 3, and 0.5 becomes 0,
  // hence the division by zero. Its result takes the sign of the dividend. ROUND gives 2.68 for
  // 2.675 although the double lies just below the half, and it must return 10 ^ 305 unchanged
  // where scaling by 10 ^ 5 would overflow. VAL accepts a decimal comma and gives 0 for text that
  // is no number.
  ExpectAll({{"ABS(-2)", "Number:2"},
             {"ACOS(1)", "Number:0"},
             {"ACOS(2)", "error:Argument for ACOS must be -1 to +1"},
             {"ASIN(-1.5)", "error:Argument for ASIN must be -1 to +1"},
             {"ATAN(0) + SIN(0) + TAN(0)", "Number:0"},
             {"COS(0)", "Number:1"},
             {"ROUND(ATN2(1, -1), 4)", "Number:2.3562"},
             {"CEILING(1.2)", "Number:2"},
             {"CEILING(-1.2)", "Number:-1"},
             {"FLOOR(-1.2)", "Number:-2"},
             {"INT(-1.7)", "Number:-1"},
             {"ROUND(DTOR(180), 5)", "Number:3.14159"},
             {"RTOD(PI())", "Number:180"},
             {"LOG10(100)", "Number:2"},
             {"ROUND(LOG(10), 4)", "Number:2.3026"},
             {"LOG(0)", "error:Argument for LOG must be > 0"},
             {"LOG10(-1)", "error:Argument for LOG10 must be > 0"},
             {"MOD(7, 3)", "Number:1"},
             {"MOD(-7, 3)", "Number:-1"},
             {"MOD(7.9, 3.2)", "Number:1"},
             {"MOD(5, 0.5)", "error:Division by zero"},
             {"ROUND(2.675, 2)", "Number:2.68"},
             {"ROUND(-2.5)", "Number:-3"},
             {"ROUND(2.4)", "Number:2"},
             {"ROUND(1250, -2)", "Number:1300"},
             {"ROUND(10 ^ 305, 5) = 10 ^ 305", "Boolean:T"},
             {"VAL('12.5')", "Number:12.5"},
             {"VAL(' 12,5 ')", "Number:12.5"},
             {"VAL('abc')", "Number:0"},
             {"VAL('')", "Number:0"}});
}

TEST(FuncMath, NumberText) {
  // Without further arguments STR uses ten places and no decimals. A number that does not fit
  // becomes stars over the whole width, and so does an infinity. In STRZERO the width counts the
  // point and the decimals, so 3.14159 in 6 places with 2 decimals is 003.14.
  ExpectAll({{"STR(123456, 3)", "Text:'***'"},
             {"STR(17)", "Text:'        17'"},
             {"STR(12.36, 8, 1)", "Text:'    12.4'"},
             {"STR(-5, 3)", "Text:' -5'"},
             {"STRZERO(42, 5)", "Text:'00042'"},
             {"STRZERO(3.14159, 6, 2)", "Text:'003.14'"},
             // Halves round away from zero, as ROUND does; no negative zero.
             {"STR(2.5)", "Text:'         3'"},
             {"STR(-2.5, 3)", "Text:' -3'"},
             {"STR(0.125, 5, 2)", "Text:' 0.13'"},
             {"STR(-0.4, 3)", "Text:'  0'"},
             {"STR(10 ^ 305 * 10000, 4)", "Text:'****'"}});  // beyond a double
}

// Sizes from the data cannot make a function run or allocate without bound.
TEST(FuncLimits, HugeCountsAndLengths) {
  // CTOD('') is 1e100, which makes it a handy huge count. Functions that build text of a requested
  // length refuse more than 1048576 characters, while SUBSTR, AT and RIGHT just run out of input,
  // since their results cannot exceed it. A power with a date operand is itself a date.
  ExpectAll({{"2 ^ CTOD('')", "Date:inf"},  // 1e100 multiplications, by squaring
             {"1 ^ CTOD('')", "Date:1"},
             {"3 ^ 5", "Number:243"},
             {"LEN(STR(1, 2000))", "Number:2000"},
             {"RIGHT(STR(12, 2000, 1), 4)", "Text:'12.0'"},
             {"SPACE(CTOD(''))", "error:Argument for SPACE must be 0 to 1048576"},
             {"LEFT('a', 2000000)", "error:Argument for LEFT must be 0 to 1048576"},
             {"PADC('a', CTOD(''))", "error:Argument for PADC must be 0 to 1048576"},
             {"SUBSTR('abc', 2, CTOD(''))", "Text:'bc'"},
             {"AT('b', 'abc', CTOD(''))", "Number:0"},
             {"RIGHT('abc', 0 - CTOD(''))", "Text:''"}});
}

TEST(FuncMath, Annuities) {
  // A zero rate is a case of its own, payment times periods, because the usual formula divides by
  // the rate. At 10 percent two payments of 100 grow to 110 + 100 = 210, or to 231 when paid at
  // the start of each period. Their present value is 90.91 + 82.64 = 173.55, and PV gives the same
  // for a payment of -100.
  ExpectAll({{"FV(100, 0, 10)", "Number:1000"},
             {"ROUND(FV(100, 0.1, 2), 2)", "Number:210"},
             {"ROUND(FV(100, 0.1, 2, 0, 1), 2)", "Number:231"},
             {"ROUND(FV(0, 0.1, 2, 100), 2)", "Number:121"},
             {"FV(100, 0.1, 2, 0, 2)", "error:Argument for FV PaymentTime must be 0 or 1"},
             {"PV(100, 0, 10)", "Number:1000"},
             {"ROUND(PV(100, 0.1, 2), 2)", "Number:173.55"},
             {"ROUND(PV(100, 0.1, 2, 0, 1), 2)", "Number:190.91"},
             {"ROUND(PV(0, 0.1, 2, 121), 2)", "Number:100"},
             {"ROUND(PV(-100, 0.1, 2), 2)", "Number:173.55"},
             {"PV(1, 0, 1, 0, 5)", "error:Argument for PV PaymentTime must be 0 or 1"}});
}

TEST(FuncDate, ConversionsAndDays) {
  // Fixes the clock at noon on 31 January 2024, so that DATE() has a known answer.
  TdbDBFDate::SetClock([] { return DbfTimestamp{2024, 1, 31, 12, 0, 0, 0}; });
  // Eight digits that form no date give day 0, while text that is no date at all is an error. The
  // empty date 1e100 prints as blanks and has weekday 0. A Tuesday is 3, so the week starts with
  // Sunday as 1.
  ExpectAll({{"DTOS(CTOD('31.01.2024'))", "Text:'20240131'"},
             {"DTOS(CTOD('20240131'))", "Text:'20240131'"},
             {"DATE() = CTOD('20240131')", "Boolean:T"},
             {"CTOD('')", "Date:1e+100"},
             {"DTOS(CTOD(''))", "Text:'        '"},
             {"CTOD('20240231')", "Date:0"},
             {"CTOD('xx')", "error:'xx' is not a valid date"},
             {"DTOC(BIRTHDAY)", "Text:'01.01.1980'"},
             {"DTOC(BIRTHDAY, 1)", "Text:'19800101'"},
             {"DTOC(CTOD(''))", "Text:'          '"},
             {"DOW(BIRTHDAY)", "Number:3"},  // a Tuesday
             {"DOW(CTOD(''))", "Number:0"},
             {"DTOS('x')", "error:Date needed for Argument 1 of DTOS"}});
  // The clock is static; left in place, the fixed one would reach later tests.
  TdbDBFDate::SetClock(nullptr);
}

TEST(FuncValue, ChoiceMembershipAndOrder) {
  // The 1 / 0 arguments prove that evaluation stops early: they would raise an error if reached.
  // INLIST passes over values of another type, whereas MAX refuses to mix text and numbers, though
  // it does take a date with a number. BETWEEN expects its bounds to have the type of the first
  // argument.
  ExpectAll({{"IIF(PID = 17, 'Y', 'N')", "Text:'Y'"},
             {"IIF(.F., 1 / 0, 2)", "Number:2"},  // only the chosen branch is evaluated
             {"IIF(1, 2, 3)", "error:Boolean needed for Argument 1 of IIF"},
             {"INLIST(NAME, 'PETROV', 'IVANOV')", "Boolean:T"},
             {"INLIST(PID, 'a', 17)", "Boolean:T"},
             {"INLIST('Z', 'A')", "Boolean:F"},
             {"INLIST()", "Boolean:F"},
             {"INLIST(1, 1, 1 / 0)", "Boolean:T"},  // stops at the first equal argument
             {"BETWEEN(5, 1, 10)", "Boolean:T"},
             {"BETWEEN(10, 1, 5)", "Boolean:F"},
             {"BETWEEN('B', 'A', 'C')", "Boolean:T"},
             {"BETWEEN(5, 'A', 'C')", "error:Number needed for Argument 2 of BETWEEN"},
             {"MAX(1, 5, 3)", "Number:5"},
             {"MIN(4, 2, 9)", "Number:2"},
             {"MAX('B', 'A')", "Text:'B'"},
             {"MAX(BIRTHDAY, 1)", "Date:2444240"},
             {"MAX(1, 'a')", "error:All arguments for Max() must be of the same type"},
             {"MIN()", "error:A value is required for Min()"},
             {"MAX()", "error:A value is required for Max()"}});
}

TEST(FuncValue, EmptyDescendAndPadding) {
  // DESCEND turns a character into 256 minus its code, so 'A', 65, becomes 191. For BIRTHDAY the
  // argument and the result add up to 5231808, and the empty date stays as it is. PADC puts the
  // odd space on the right, never cuts longer text and takes a number as its text. The fill must
  // be a single character.
  ExpectAll({{"EMPTY('   ')", "Boolean:T"},
             {"EMPTY(0)", "Boolean:T"},
             {"EMPTY(CTOD(''))", "Boolean:T"},
             {"EMPTY(.F.)", "Boolean:T"},
             {"EMPTY('a')", "Boolean:F"},
             {"EMPTY(1)", "Boolean:F"},
             {"DESCEND(5)", "Number:-5"},
             {"DESCEND(BIRTHDAY)", "Date:2787568"},
             {"DESCEND(CTOD(''))", "Date:1e+100"},
             {"DESCEND('A') = CHR(191)", "Boolean:T"},
             {"DESCEND(.T.)", "Boolean:F"},
             {"PADC('AB', 5)", "Text:' AB  '"},
             {"PADL('AB', 4, '*')", "Text:'**AB'"},
             {"PADR('AB', 4)", "Text:'AB  '"},
             {"PADC('ABCDEF', 3)", "Text:'ABCDEF'"},
             {"PADC(12, 4)", "Text:' 12 '"},
             {"PADL('A', 3, 'xy')", "error:A Char value is required but invalid"},
             {"PADC()", "error:Value needed for Argument 1 of Pad"}});
}

// A stub table state with fixed answers: record 7, at the end and not at the beginning. Each
// differs from what a test could get by mixing the two ends up.
class FixedState : public TdbExpTableState {
 public:
  int CurrentRecNo() const override { return 7; }
  bool AtBOF() const override { return false; }
  bool AtEOF() const override { return true; }
};

TEST(FuncTable, TableFunctionsReadTheTable) {
  // With no table state behind the record RECNO() is 0. An unknown name gives FIELDNO 0 but makes
  // TYPE fail.
  ExpectAll({{"TYPE('NAME')", "Text:'C'"},
             {"TYPE('nope')", "error:There is no field name /tmp/EMP.DBF->nope"},
             {"FIELDNO('pid')", "Number:3"},
             {"FIELDNO('X')", "Number:0"},
             {"RECNO()", "Number:0"},
             {"LEN('abc')", "Number:3"}});
  const ExprRecord deleted({{"NAME", 'C', 3}}, {"ABC"}, '*');
  ExpectAll({{"DELETED()", "Boolean:T"}}, deleted);
  FixedState state;
  TdbExpUserLink link("/tmp/EMP.DBF", "EMP", {{"NAME", 'C', 1, 1, 3, 0}}, &state);
  TdbExpHandler h;
  // Compiled against the link and then evaluated on the bare record bytes, so the record number
  // and both end flags can only come from state. The AND makes one wrong answer fail the whole
  // test.
  h.Compile("RECNO() = 7 AND EOF() AND NOT BOF()", {}, &link);
  EXPECT_TRUE(h.Evaluate(deleted.Data()).boolean);
}

}  // namespace
