#include "tools/talcards-cli/demo_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <set>
#include <tuple>

#include "core/identifiers.h"

namespace cli::demo {
namespace {

// ---- Draws from the seeded generator.
class Draw {
 public:
  explicit Draw(std::uint32_t seed) : rng_(seed) {}
  // Gives 0 to n - 1; n must not be 0, as the remainder would be undefined.
  int Below(std::size_t n) { return static_cast<int>(rng_() % n); }
  // Both ends are included: Between(1, 3) is 1 + Below(3), so 1, 2 or 3. high must not be less
  // than low.
  int Between(int low, int high) { return low + Below(static_cast<std::size_t>(high - low + 1)); }
  // Chance(15) is true for the draws 0 to 14 out of 0 to 99.
  bool Chance(int percent) { return Below(100) < percent; }
  template <class T, std::size_t N>
  const T& One(const std::array<T, N>& items) {
    return items[Below(N)];
  }
  // A text and not a number, so leading zeros are kept and the length is exactly count.
  std::string Digits(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + Below(10));
    return s;
  }
  template <class T>
  void Shuffle(std::vector<T>& items) {  // Fisher–Yates
    // Below(i) can also give i - 1, which leaves the item in place. Lists of fewer than two items
    // use up no draw.
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[Below(i)]);
  }

 private:
  std::mt19937 rng_;
};

// ---- Names.
struct FamilyName {
  const char* male;
  const char* female;
};
constexpr std::array<FamilyName, 40> kFamilies{{
    {"ИВАНОВ", "ИВАНОВА"},      {"СМИРНОВ", "СМИРНОВА"},     {"КУЗНЕЦОВ", "КУЗНЕЦОВА"},   {"ПОПОВ", "ПОПОВА"},
    {"ВАСИЛЬЕВ", "ВАСИЛЬЕВА"},  {"ПЕТРОВ", "ПЕТРОВА"},       {"СОКОЛОВ", "СОКОЛОВА"},     {"МИХАЙЛОВ", "МИХАЙЛОВА"},
    {"НОВИКОВ", "НОВИКОВА"},    {"ФЕДОРОВ", "ФЕДОРОВА"},     {"МОРОЗОВ", "МОРОЗОВА"},     {"ВОЛКОВ", "ВОЛКОВА"},
    {"АЛЕКСЕЕВ", "АЛЕКСЕЕВА"},  {"ЛЕБЕДЕВ", "ЛЕБЕДЕВА"},     {"СЕМЕНОВ", "СЕМЕНОВА"},     {"ЕГОРОВ", "ЕГОРОВА"},
    {"ПАВЛОВ", "ПАВЛОВА"},      {"КОЗЛОВ", "КОЗЛОВА"},       {"СТЕПАНОВ", "СТЕПАНОВА"},   {"НИКОЛАЕВ", "НИКОЛАЕВА"},
    {"ОРЛОВ", "ОРЛОВА"},        {"АНДРЕЕВ", "АНДРЕЕВА"},     {"МАКАРОВ", "МАКАРОВА"},     {"НИКИТИН", "НИКИТИНА"},
    {"ЗАХАРОВ", "ЗАХАРОВА"},    {"ЗАЙЦЕВ", "ЗАЙЦЕВА"},       {"СОЛОВЬЕВ", "СОЛОВЬЕВА"},   {"БОРИСОВ", "БОРИСОВА"},
    {"ЯКОВЛЕВ", "ЯКОВЛЕВА"},    {"ГРИГОРЬЕВ", "ГРИГОРЬЕВА"}, {"РОМАНОВ", "РОМАНОВА"},     {"ВОРОБЬЕВ", "ВОРОБЬЕВА"},
    {"ЩЕРБАКОВ", "ЩЕРБАКОВА"},  {"ЖУКОВ", "ЖУКОВА"},         {"ЁЛКИН", "ЁЛКИНА"},         {"ЧЕРНЫХ", "ЧЕРНЫХ"},
    {"КРАВЧЕНКО", "КРАВЧЕНКО"}, {"БЕЛЫЙ", "БЕЛАЯ"},          {"ХАРИТОНОВ", "ХАРИТОНОВА"}, {"ЮДИН", "ЮДИНА"},
}};

// A man's first name with the patronymics it gives his son and his daughter.
struct MaleName {
  const char* name;
  const char* sonOf;
  const char* daughterOf;
};
// Serves twice: for the first names of men and for the fathers behind every resident's patronymic.
// The patronymics are spelled out because stems change, as in ПАВЕЛ and ПАВЛОВИЧ.
constexpr std::array<MaleName, 24> kMen{{
    {"АЛЕКСАНДР", "АЛЕКСАНДРОВИЧ", "АЛЕКСАНДРОВНА"},
    {"АЛЕКСЕЙ", "АЛЕКСЕЕВИЧ", "АЛЕКСЕЕВНА"},
    {"АНДРЕЙ", "АНДРЕЕВИЧ", "АНДРЕЕВНА"},
    {"АНАТОЛИЙ", "АНАТОЛЬЕВИЧ", "АНАТОЛЬЕВНА"},
    {"БОРИС", "БОРИСОВИЧ", "БОРИСОВНА"},
    {"ВАСИЛИЙ", "ВАСИЛЬЕВИЧ", "ВАСИЛЬЕВНА"},
    {"ВИКТОР", "ВИКТОРОВИЧ", "ВИКТОРОВНА"},
    {"ВЛАДИМИР", "ВЛАДИМИРОВИЧ", "ВЛАДИМИРОВНА"},
    {"ГЕННАДИЙ", "ГЕННАДЬЕВИЧ", "ГЕННАДЬЕВНА"},
    {"ДМИТРИЙ", "ДМИТРИЕВИЧ", "ДМИТРИЕВНА"},
    {"ЕВГЕНИЙ", "ЕВГЕНЬЕВИЧ", "ЕВГЕНЬЕВНА"},
    {"ИВАН", "ИВАНОВИЧ", "ИВАНОВНА"},
    {"ИГОРЬ", "ИГОРЕВИЧ", "ИГОРЕВНА"},
    {"КОНСТАНТИН", "КОНСТАНТИНОВИЧ", "КОНСТАНТИНОВНА"},
    {"МИХАИЛ", "МИХАЙЛОВИЧ", "МИХАЙЛОВНА"},
    {"НИКОЛАЙ", "НИКОЛАЕВИЧ", "НИКОЛАЕВНА"},
    {"ОЛЕГ", "ОЛЕГОВИЧ", "ОЛЕГОВНА"},
    {"ПАВЕЛ", "ПАВЛОВИЧ", "ПАВЛОВНА"},
    {"ПЕТР", "ПЕТРОВИЧ", "ПЕТРОВНА"},
    {"РОМАН", "РОМАНОВИЧ", "РОМАНОВНА"},
    {"СЕРГЕЙ", "СЕРГЕЕВИЧ", "СЕРГЕЕВНА"},
    {"ЮРИЙ", "ЮРЬЕВИЧ", "ЮРЬЕВНА"},
    {"ВАЛЕРИЙ", "ВАЛЕРЬЕВИЧ", "ВАЛЕРЬЕВНА"},
    {"ЛЕОНИД", "ЛЕОНИДОВИЧ", "ЛЕОНИДОВНА"},
}};

constexpr std::array<const char*, 18> kWomen{"ЕЛЕНА",  "ОЛЬГА",  "НАТАЛЬЯ",   "ТАТЬЯНА", "ИРИНА",  "СВЕТЛАНА",
                                             "МАРИНА", "АННА",   "ЕКАТЕРИНА", "ЮЛИЯ",    "ГАЛИНА", "ЛЮДМИЛА",
                                             "МАРИЯ",  "ОКСАНА", "ВИКТОРИЯ",  "НАДЕЖДА", "ЛАРИСА", "КСЕНИЯ"};

// ---- Places of Sverdlovsk oblast.
struct City {
  const char* name;
  const char* inCity;                    // "в г. …" for the issuer's text
  const char* formerName;                // its name before 1991, or nullptr
  const char* department;                // passport office code
  std::array<const char*, 4> districts;  // of Yekaterinburg; empty elsewhere
};
// The first entry must stay in front: NonResident takes its addresses from kCities[0]. An entry
// with {} has four null district pointers, and Address tests the first of them, so a city has to
// list either all four districts or none.
constexpr std::array<City, 10> kCities{{
    {"Екатеринбург",
     "г. Екатеринбурге",
     "Свердловск",
     "660-003",
     {"Кировский", "Ленинский", "Октябрьский", "Чкаловский"}},
    {"Нижний Тагил", "г. Нижнем Тагиле", nullptr, "660-019", {}},
    {"Каменск-Уральский", "г. Каменске-Уральском", nullptr, "660-012", {}},
    {"Первоуральск", "г. Первоуральске", nullptr, "660-030", {}},
    {"Верхняя Пышма", "г. Верхней Пышме", nullptr, "660-006", {}},
    {"Березовский", "г. Березовском", nullptr, "660-040", {}},
    {"Асбест", "г. Асбесте", nullptr, "660-036", {}},
    {"Ревда", "г. Ревде", nullptr, "660-042", {}},
    {"Полевской", "г. Полевском", nullptr, "660-046", {}},
    {"Серов", "г. Серове", nullptr, "660-058", {}},
}};
constexpr std::array<const char*, 4> kFarBirthPlaces{"г. Челябинск", "г. Пермь", "г. Курган", "г. Тюмень"};

struct Street {
  const char* name;
  const char* type;  // code of the street-type dictionary
};
constexpr std::array<Street, 16> kStreets{{
    {"Ленина", "пр-кт"},
    {"Мира", "ул"},
    {"Малышева", "ул"},
    {"Куйбышева", "ул"},
    {"Гагарина", "ул"},
    {"Победы", "ул"},
    {"Советская", "ул"},
    {"Первомайская", "ул"},
    {"8 Марта", "ул"},
    {"Челюскинцев", "ул"},
    {"Строителей", "ул"},
    {"Юбилейная", "ул"},
    {"Кирова", "ул"},
    {"Космонавтов", "пр-кт"},
    {"Школьный", "пер"},
    {"Луначарского", "ул"},
}};

constexpr std::array<const char*, 9> kMobileCodes{"912", "922", "950", "953", "904", "908", "982", "919", "996"};

// A non-resident of the demo: name, country and passport.
struct Foreigner {
  const char* lastName;
  const char* firstName;
  const char* secondName;
  const char* sex;
  int country;
  const char* birthPlace;
  const char* docSeries;
  const char* docIssuer;
};
// Handed out in order by a counter that starts again at 0 for every plan. A plan may therefore ask
// for no more than the two listed here, and a second plan asking for any would get the same people
// again.
constexpr std::array<Foreigner, 2> kForeigners{{
    {"КАРИМОВ", "РУСТАМ", "АЛИШЕРОВИЧ", "М", 860, "Республика Узбекистан, г. Самарканд", "FA",
     "МВД Республики Узбекистан"},
    {"НАЗАРОВА", "ДИЛНОЗА", "ФАРХОДОВНА", "Ж", 762, "Республика Таджикистан, г. Худжанд", "AB",
     "МВД Республики Таджикистан"},
}};

// Eight digits each, which puts the key digit that AccountWithKey fills in at position 9. With the
// key, the four digits of kAccountBranch and a seven-digit running number the account has 8 + 1 +
// 4 + 7 = 20 digits.
constexpr const char* kResidentAccount = "40817810";
constexpr const char* kNonResidentAccount = "40820810";
constexpr const char* kAccountBranch = "0001";

// Passport compares against this fixed day and not the clock, so the outcome does not depend on
// when the demo is made.
const data::Date kToday = *data::Date::FromYmd(2025, 2, 1);  // the demo's "now"

// Dereferences the result unchecked, so the date must exist. The callers that draw a day stop at
// 28, which every month has.
data::Date Ymd(int year, int month, int day) { return *data::Date::FromYmd(year, month, day); }
// Goes through the day number, so month and year ends need no care.
data::Date AddDays(data::Date date, int days) { return data::Date(date.JulianDay() + days); }
data::Date AddYears(data::Date date, int years) {
  // The day is capped at 28, so 29 February cannot land in a year that lacks it.
  return Ymd(date.Year() + years, date.Month(), std::min(date.Day(), 28));
}

// ---- People.
struct Role {
  bool foreigner = false, account = true, archived = false, marked = false;
};

// How many employees of one organization play each role.
struct Plan {
  const char* org;
  int withAccount, withoutAccount, foreigners, archived;
  int markedWithAccount, markedWithoutAccount, markedArchived;
};
constexpr std::array<Plan, 2> kPlans{{
    {"0012", 17, 5, 2, 3, 3, 2, 1},
    {"0047", 10, 3, 0, 2, 2, 1, 0},
}};

// The roles of one organization's employees: the residents shuffled, the
// non-residents last (hired most recently).
std::vector<Role> Roles(const Plan& plan, Draw& draw) {
  std::vector<Role> roles;
  for (int i = 0; i < plan.withAccount; ++i) roles.push_back({false, true, false, i < plan.markedWithAccount});
  for (int i = 0; i < plan.withoutAccount; ++i) roles.push_back({false, false, false, i < plan.markedWithoutAccount});
  for (int i = 0; i < plan.archived; ++i) roles.push_back({false, true, true, i < plan.markedArchived});
  draw.Shuffle(roles);
  for (int i = 0; i < plan.foreigners; ++i) roles.push_back({true, true, false, false});
  return roles;
}

// Employees with names unique within the demo, and their accounts.
class People {
 public:
  explicit People(Draw& draw) : draw_(draw) {}

  Employee Resident(const std::string& org) {
    Employee e;
    e.org = org;
    const bool male = draw_.Chance(50);
    do {
      const FamilyName& family = draw_.One(kFamilies);
      e.lastName = male ? family.male : family.female;
      e.firstName = male ? draw_.One(kMen).name : draw_.One(kWomen);
      const MaleName& father = draw_.One(kMen);
      e.secondName = male ? father.sonOf : father.daughterOf;
    } while (!names_.insert({e.lastName, e.firstName, e.secondName}).second);
    e.sex = male ? "М" : "Ж";
    e.birthday = Ymd(draw_.Between(1962, 2003), draw_.Between(1, 12), draw_.Between(1, 28));

    const City& city = draw_.One(kCities);
    const City& home = draw_.Chance(70) ? city : draw_.One(kCities);
    if (draw_.Chance(15)) e.birthPlace = draw_.One(kFarBirthPlaces);
    else
      e.birthPlace = std::string("г. ") + (home.formerName && e.birthday.Year() < 1991 ? home.formerName : home.name);
    e.citizen = "Р";
    e.country = 643;
    Passport(e, city);
    e.latinFirstName = LatinName(e.firstName);
    e.latinLastName = LatinName(e.lastName);
    Address(e, city);
    return e;
  }

  Employee NonResident(const std::string& org, const Foreigner& f) {
    Employee e;
    e.org = org;
    e.lastName = f.lastName;
    e.firstName = f.firstName;
    e.secondName = f.secondName;
    // Recorded in the same set, so that a resident drawn later cannot repeat the name.
    names_.insert({e.lastName, e.firstName, e.secondName});
    e.sex = f.sex;
    e.birthday = Ymd(draw_.Between(1985, 2000), draw_.Between(1, 12), draw_.Between(1, 28));
    e.birthPlace = f.birthPlace;
    e.citizen = "Н";
    e.country = f.country;
    e.docType = "И";  // the foreign citizen's passport
    e.docSeries = f.docSeries;
    e.docNumber = draw_.Digits(7);
    // 1500 days after 1 January 2019 is 9 February 2023, so the passport is older than the demo's
    // present day. The department code stays empty for these employees.
    e.docDate = AddDays(Ymd(2019, 1, 1), draw_.Between(0, 1500));
    e.docIssuer = f.docIssuer;
    e.latinFirstName = LatinName(e.firstName);
    e.latinLastName = LatinName(e.lastName);
    Address(e, kCities[0]);
    return e;
  }

  // The running number grows by 3 to 40 each time, so no two accounts share it, and there are gaps
  // as if other clients came in between. It has to keep seven digits for the account to be 20
  // long; the 34 accounts of the plans take it to 1201360 at most.
  std::string Account(bool resident) {
    return AccountWithKey(resident ? kResidentAccount : kNonResidentAccount,
                          std::string(kAccountBranch) + std::to_string(nextAccount_ += draw_.Between(3, 40)));
  }

 private:
  // The home country's passport: series of the oblast and the year of
  // issue, given at 20 and again at 45.
  void Passport(Employee& e, const City& city) {
    const int days = draw_.Between(5, 90);
    const data::Date at45 = AddDays(AddYears(e.birthday, 45), days);
    e.docDate = at45 <= kToday ? at45 : AddDays(AddYears(e.birthday, 20), days);
    const int year = e.docDate.Year();
    e.docType = "Р";
    e.docSeries = "65" + std::string(1, static_cast<char>('0' + year / 10 % 10)) + static_cast<char>('0' + year % 10);
    e.docNumber = draw_.Digits(6);
    e.docDepartment = city.department;
    if (year >= 2017) e.docIssuer = "ГУ МВД России по Свердловской области";
    else if (year >= 2005) e.docIssuer = std::string("Отделом УФМС России по Свердловской обл. в ") + city.inCity;
    else e.docIssuer = std::string("Отделом внутренних дел в ") + city.inCity;
  }

  void Address(Employee& e, const City& city) {
    e.region = 66;
    e.city = city.name;
    if (city.districts[0]) e.district = city.districts[draw_.Below(city.districts.size())];
    const Street& street = draw_.One(kStreets);
    e.street = street.name;
    e.streetType = street.type;
    e.house = std::to_string(draw_.Between(1, 120));
    // The letter is drawn only when there is one, so the number of draws varies from one address
    // to the next.
    if (draw_.Chance(12)) e.house += draw_.Chance(50) ? "а" : "б";
    if (draw_.Chance(15)) e.building = std::to_string(draw_.Between(1, 3));
    if (draw_.Chance(90)) e.flat = std::to_string(draw_.Between(1, 180));
    e.phone = draw_.One(kMobileCodes) + draw_.Digits(7);
    // The range holds nine-digit numbers only, as SnilsWithCheck needs; the result has eleven
    // digits.
    e.snils = SnilsWithCheck(std::to_string(draw_.Between(100000000, 199999999)));
  }

  Draw& draw_;
  std::set<std::tuple<std::string, std::string, std::string>> names_;
  int nextAccount_ = 1200000;
};

// ---- Registers.
double Cents(int cents) { return cents / 100.0; }

registers::RowInput Row(const Employee& e, double summa, std::optional<double> vzs = std::nullopt) {
  return {e.lastName, e.firstName, e.secondName, e.account, summa, vzs};
}

std::vector<const Employee*> Paid(const std::vector<Employee>& all, const std::string& org, const std::string& citizen,
                                  bool withArchived) {
  std::vector<const Employee*> paid;
  for (const Employee& e : all)
    if (e.org == org && e.citizen == citizen && !e.account.empty() && (withArchived || !e.archived)) paid.push_back(&e);
  return paid;
}

// A month's salary: some rows carry a collection (ВЗС) of a quarter.
Register Salary(const std::vector<const Employee*>& paid, const std::string& org, data::Date date,
                const std::string& citizen, Draw& draw) {
  Register r{org, {date, "Заработная плата за январь 2025 г.", "1", citizen}, {}};
  for (const Employee* e : paid) {
    const double summa = Cents(draw.Between(3200000, 14500000));
    const bool collection = draw.Chance(10);
    // The collection is a quarter rounded to whole kopecks: 50000.50 * 25 = 1250012.5, rounded to
    // 1250013, gives 12500.13.
    r.rows.push_back(Row(*e, summa, collection ? std::optional(std::round(summa * 25) / 100) : std::nullopt));
  }
  return r;
}

Register Advance(const std::vector<const Employee*>& paid, const std::string& org, data::Date date, Draw& draw) {
  Register r{org, {date, "Аванс за февраль 2025 г.", "1", "Р"}, {}};
  for (const Employee* e : paid) r.rows.push_back(Row(*e, 500.0 * draw.Between(30, 80)));
  return r;
}

Register Bonus(const std::vector<const Employee*>& paid, const std::string& org, data::Date date, Draw& draw) {
  Register r{org, {date, "Премия за IV квартал 2024 г.", "1", "Р"}, {}};
  for (const Employee* e : paid)
    if (draw.Chance(50)) r.rows.push_back(Row(*e, 1000.0 * draw.Between(10, 30)));
  if (r.rows.empty()) r.rows.push_back(Row(*paid.front(), 15000));
  return r;
}

// ---- Latin letters.
struct Letter {
  const char* cyrillic;
  const char* latin;
};
constexpr std::array<Letter, 33> kLetters{{
    {"А", "A"},  {"Б", "B"}, {"В", "V"}, {"Г", "G"}, {"Д", "D"},  {"Е", "E"},  {"Ё", "E"},  {"Ж", "ZH"}, {"З", "Z"},
    {"И", "I"},  {"Й", "I"}, {"К", "K"}, {"Л", "L"}, {"М", "M"},  {"Н", "N"},  {"О", "O"},  {"П", "P"},  {"Р", "R"},
    {"С", "S"},  {"Т", "T"}, {"У", "U"}, {"Ф", "F"}, {"Х", "KH"}, {"Ц", "TS"}, {"Ч", "CH"}, {"Ш", "SH"}, {"Щ", "SHCH"},
    {"Ъ", "IE"}, {"Ы", "Y"}, {"Ь", ""},  {"Э", "E"}, {"Ю", "IU"}, {"Я", "IA"},
}};

}  // namespace

// The digits are weighted 9 down to 1 and summed. "112233445" gives 95, which is below 100 and is
// appended as it is. "199999999" gives 333, and 333 % 101 = 30. Sums of 100 and 101 give 00, and
// so does a remainder of 100, as with 201. The argument must be exactly nine digits.
std::string SnilsWithCheck(std::string_view nineDigits) {
  int sum = 0;
  for (int k = 0; k < 9; ++k) sum += (nineDigits[k] - '0') * (9 - k);
  int check = sum < 100 ? sum : sum <= 101 ? 0 : sum % 101;
  if (check == 100) check = 0;
  return std::string(nineDigits) + static_cast<char>('0' + check / 10) + static_cast<char>('0' + check % 10);
}

// prefix must be eight digits long, because the key is written at index 8 over the "0" placed
// between the two parts.
std::string AccountWithKey(std::string_view prefix, std::string_view rest) {
  std::string account = std::string(prefix) + "0" + std::string(rest);
  // The key digit has weight 3 (position 9); 7 is the inverse of 3 modulo 10.
  const int value = core::AccountCheckValue(account) / 3;  // (S + B) mod 10 with the key 0
  // Solves value + 3 * key = 0 modulo 10. For value 4 the missing amount is 6, and 6 * 7 = 42
  // gives key 2; indeed 4 + 3 * 2 = 10. The first % 10 turns the 10 of value 0 back into 0.
  account[8] = static_cast<char>('0' + (10 - value) % 10 * 7 % 10);
  return account;
}

// Compares whole letters as byte sequences, since a Cyrillic letter takes more than one byte in
// UTF-8; ЮЛИЯ becomes IULIIA.
std::string LatinName(std::string_view cyrillic, std::size_t maxLength) {
  std::string latin;
  for (std::size_t i = 0; i < cyrillic.size();) {
    bool found = false;
    for (const Letter& l : kLetters) {
      const std::string_view c = l.cyrillic;
      if (cyrillic.substr(i, c.size()) == c) {
        latin += l.latin;
        i += c.size();
        found = true;
        break;
      }
    }
    // Whatever the table lacks, such as a hyphen or a space, is copied byte by byte.
    if (!found) latin += cyrillic[i++];
  }
  // The limit applies to the Latin text, which can be longer than the name, so the cut may fall
  // inside a group such as SHCH.
  return latin.substr(0, maxLength);
}

DemoContent MakeDemoContent(std::uint32_t seed) {
  Draw draw(seed);
  People people(draw);
  DemoContent content;
  content.organizations = {
      {"0012",
       "ООО «Уральские самоцветы»",
       {"6671000017", "667101001", AccountWithKey("40702810", "16540000012"), "ЗП-12/2021", Ymd(2021, 3, 1)}},
      {"0047",
       "АО «Исетский машиностроительный завод»",
       {"6658000025", "665801001", AccountWithKey("40702810", "16540000047"), "ЗП-47/2019", Ymd(2019, 9, 16)}}};
  for (const Plan& plan : kPlans) {
    int foreigner = 0;
    for (const Role& role : Roles(plan, draw)) {
      Employee e = role.foreigner ? people.NonResident(plan.org, kForeigners[foreigner++]) : people.Resident(plan.org);
      e.cardType = role.foreigner || draw.Chance(80) ? "MIR" : "VISA";
      if (role.account) e.account = people.Account(e.citizen == "Р");
      e.archived = role.archived;
      e.marked = role.marked;
      content.employees.push_back(std::move(e));
    }
  }
  const std::vector<Employee>& all = content.employees;
  content.registers = {
      Bonus(Paid(all, "0047", "Р", false), "0047", Ymd(2025, 1, 24), draw),
      Salary(Paid(all, "0012", "Р", true), "0012", Ymd(2025, 2, 5), "Р", draw),
      Salary(Paid(all, "0012", "Н", true), "0012", Ymd(2025, 2, 5), "Н", draw),
      Salary(Paid(all, "0047", "Р", true), "0047", Ymd(2025, 2, 7), "Р", draw),
      Advance(Paid(all, "0012", "Р", false), "0012", Ymd(2025, 2, 20), draw),
  };
  return content;
}

}  // namespace cli::demo
