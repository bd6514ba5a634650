"""The main window's round trip, step by step, as a user works it.

The folder starts with a second organization and one employee of its own;
the bank's answer (from the tests' data, code page 1251) adds an
organization with three employees, one of whom goes through the archive
into the other organization. An employee entered through the editor (a
wrong phone refused first) is found with the search window and edited.
STEPS run in order on one Run, each leaving the program in a state the
next one starts from, then the register's (register_steps), then
FINAL_STEPS; CHECKS read the files after the program has ended. A later
step is one more function in STEPS (or CHECKS) using the Run's helpers.
"""

import os
import re

import atspi_ui as ui

CAPTION = "Зарплатный проект ПАО «Банк «Тальмира»"
YES = ("Yes", "Да")
OK = ("OK", "ОК")

IMPORTED_ORG = ("0012", "ООО «Ромашка»; цех^2")
OTHER_ORG = ("0007", "ООО «Василёк»")
IMPORTED = ["ЁЖИКОВ", "ИВАНОВА", "ПРОБЕЛОВ"]  # in the list's order, by family name
OTHER_EMPLOYEE = "СИДОРОВ"

EMPLOYEES = "Справочник сотрудников"
ARCHIVE = "Архив сотрудников"
JOURNAL = "Журнал реестров"


def snils(nine_digits):
    """A SNILS: the nine digits and their two check digits."""
    total = sum(int(digit) * (9 - k) for k, digit in enumerate(nine_digits))
    check = total if total < 100 else 0 if total <= 101 else total % 101 % 100
    return f"{nine_digits}{check:02d}"


# The employee entered through the editor, a resident with a passport: the
# editor's boxes by their labels and what is typed into them (capitals where
# the box makes them). The phone is typed wrong first.
NEW_CAPTION = "Новый сотрудник"
EDIT_CAPTION = "Редактирование"
NEW_EMPLOYEE = "КУЗНЕЦОВ"
NEW_TEXTS = {
    "Фамилия:": NEW_EMPLOYEE,
    "Имя:": "АНДРЕЙ",
    "Отчество:": "ПЕТРОВИЧ",
    "Дата рождения:": "14.07.1990",
    "Место рождения:": "г. Екатеринбург",
    "СНИЛС:": snils("123456789"),
    "Серия:": "6510",
    "Номер:": "123456",
    "Код подразд.:": "660-001",
    "Дата выдачи:": "20.08.2010",
    "Кем выдан:": "Отделом УФМС России по Свердловской обл.",
    "Нас. пункт:": "Екатеринбург",
    "Улица:": "Ленина",
    "Дом:": "5",
    "Кв.:": "12",
    "Тип карты:": "MIR",
}
NEW_CHOICES = {  # lookup: entry chosen
    "Пол:": "Мужской",
    "Тип населенного пункта": "город",
    "Тип улицы": "улица",
}
PHONE_LABEL = "Моб. телефон: +7"
WRONG_PHONE, PHONE = "123", "9120000001"
PHONE_MESSAGE = "Некорректный формат: Моб. телефон необходимо указать в формате 9XXXXXXXXX"
EDITED_FLAT = "34"
WITH_NEW = ["ЁЖИКОВ", "ИВАНОВА", NEW_EMPLOYEE]  # the imported organization's list then

# Columns of both employee lists.
MARK, LAST_NAME = 0, 1
EMPLOYEE_CAPTIONS = [" ", "Фамилия", "Имя", "Отчество", "Телефон", "Дата рождения", "Резидентство",
                     "Тип карты", "Номер счета"]


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


class Run:
    """The state one run's steps share, and the helpers they work with."""

    def __init__(self, args, work, folder, session):
        self.args = args
        self.work = work
        self.folder = folder
        self.session = session
        self.program = None
        self.main = None
        folder.append("ps_options", CNUMBERORG=OTHER_ORG[0], CNAMEORG=OTHER_ORG[1])
        folder.append("ps_database", LAST_NAME=OTHER_EMPLOYEE, FIRST_NAME="ИВАН", num_reestr=OTHER_ORG[0])

    # -- finding ------------------------------------------------------------

    def control(self, name, role):
        return ui.find(self.main, name, role)

    def grid(self, page):
        """A page's list (named as its page)."""
        return self.control(page, "table")

    def selector(self):
        return ui.find_labelled(self.main, "Организация", "combo box")

    def info_text(self):
        return ui.text_of(self.control("Информационное окно", "text"))

    # -- lists ----------------------------------------------------------------

    @staticmethod
    def last_names(grid):
        return [row[LAST_NAME] for row in ui.table_rows(grid)]

    def wait_for_names(self, grid, names, when):
        ui.wait_until(lambda: f"the list {grid.name!r} to show {names} {when} (it shows {self.last_names(grid)})",
                      lambda: self.last_names(grid) == names)

    def cell(self, grid, last_name, column):
        names = self.last_names(grid)
        if last_name not in names:
            raise AssertionError(f"{last_name} is not in the list {grid.name!r}: {names}")
        return grid.queryTable().getAccessibleAt(names.index(last_name), column)

    def wait_for_mark(self, grid, last_name, marked):
        ui.wait_until(f"{last_name} to be {'marked' if marked else 'unmarked'} in {grid.name!r}",
                      lambda: ui.checked(self.cell(grid, last_name, MARK)) == marked)

    # -- commands -------------------------------------------------------------

    def current_page(self):
        # A tab list is named by its current tab's caption.
        return self.control(lambda name: True, "page tab list").name.strip()

    def open_page(self, page):
        """Shows a page by a click on its tab and returns its list, which
        gets the focus when the page changes."""
        changes = self.current_page() != page
        self.program.click(self.control(f"  {page}  ", "page tab"))
        ui.wait_until(f'the page "{page}" to be shown', lambda: self.current_page() == page)
        grid = self.grid(page)
        if changes:
            ui.wait_until(f'the list "{page}" to have the keyboard focus', lambda: ui.focused(grid))
        return grid

    def select_organization(self, name):
        box = self.selector()
        self.program.click(box)
        self.program.click(ui.find(box, name, "list item"))
        # On this platform a combo box is named by the entry it shows.
        ui.wait_until(f'the selector to show "{name}"', lambda: self.selector().name == name)

    def wait_for_info(self, line):
        ui.wait_until(f'the information window to show "{line}"', lambda: line in self.info_text())

    def clipboard(self):
        return self.session.run(["xclip", "-o", "-selection", "clipboard"]).stdout.decode()

    def import_text(self, text, name):
        """Puts text on the clipboard and imports it with "Импорт из буфера
        обмена", up to the final message. name: the file of the run that
        xclip serves it from."""
        answer = os.path.join(self.work, name)
        with open(answer, "w", encoding="utf-8", newline="") as out:
            out.write(text)
        # xclip serves the clipboard until another client takes it over.
        self.session.start(["xclip", "-quiet", "-selection", "clipboard", "-i", answer], "xclip")
        ui.wait_until(f"the clipboard to hold {name}", lambda: self.clipboard() == text)
        self.program.choose(self.control("Импорт", "push button"), "Импорт из буфера обмена")
        self.program.answer("Импорт завершен.", OK, CAPTION)


# -- the steps ------------------------------------------------------------------

def start(run):
    env = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1", "QT_QPA_PLATFORM": "xcb",
           "LC_ALL": "C.UTF-8", "TZ": "UTC"}
    process = run.session.start([run.args.talcards, "--dir", run.folder.path], "talcards", env)
    run.program = ui.Program(process, run.session.run)
    run.main = run.program.window(CAPTION, roles=("frame",))
    ui.wait_until("the journal page to be the one shown first", lambda: run.current_page() == JOURNAL)


def import_from_clipboard(run):
    with open(os.path.join(run.args.data, "exchange", "cards_win.txt"), "rb") as source:
        run.import_text(source.read().decode("cp1251"), "answer.txt")
    run.wait_for_info("Добавлено: 3")
    ui.wait_until(f'the selector to show "{IMPORTED_ORG[1]}"', lambda: run.selector().name == IMPORTED_ORG[1])


def read_employee_list(run):
    """What a screen reader finds in the list: the captions and the cells."""
    grid = run.open_page(EMPLOYEES)
    run.wait_for_names(grid, IMPORTED, "after the import")
    # Exactly the shown columns: the hidden ones are not read out either.
    captions = ui.table_header(grid)
    expect(captions == EMPLOYEE_CAPTIONS, f"the list's captions are {captions}")
    first = ui.table_rows(grid)[0]
    expect(first == ["", "ЁЖИКОВ", "ПЁТР", "СЕМЁНОВИЧ", "9120000000", "05.03.1980", "Р", "MIR", ""],
           f"the first row reads {first}")


def select_organization(run):
    grid = run.open_page(EMPLOYEES)
    run.select_organization(OTHER_ORG[1])
    run.wait_for_names(grid, [OTHER_EMPLOYEE], f"for {OTHER_ORG[1]}")
    run.select_organization(IMPORTED_ORG[1])
    run.wait_for_names(grid, IMPORTED, f"for {IMPORTED_ORG[1]}")


def mark_employees(run):
    grid = run.open_page(EMPLOYEES)
    # A click on the mark cell marks ИВАНОВА.
    run.program.click(run.cell(grid, "ИВАНОВА", MARK))
    run.wait_for_mark(grid, "ИВАНОВА", True)
    # Space marks the focused employee, a second Space takes the mark off.
    run.program.click(run.cell(grid, "ЁЖИКОВ", LAST_NAME))
    run.program.key("space")
    run.wait_for_mark(grid, "ЁЖИКОВ", True)
    run.program.key("space")
    run.wait_for_mark(grid, "ЁЖИКОВ", False)
    run.wait_for_mark(grid, "ИВАНОВА", True)


def archive_employee(run):
    grid = run.open_page(EMPLOYEES)
    run.program.click(run.cell(grid, "ПРОБЕЛОВ", LAST_NAME))
    run.program.key("Delete")
    run.program.answer("Переместить в архив?", YES, CAPTION)
    run.wait_for_names(grid, ["ЁЖИКОВ", "ИВАНОВА"], "after archiving ПРОБЕЛОВ")


def return_employee(run):
    """Returned from the archive, ПРОБЕЛОВ joins the organization selected
    then, which is not the one he left."""
    grid = run.open_page(ARCHIVE)
    run.wait_for_names(grid, ["ПРОБЕЛОВ"], "in the archive")
    run.select_organization(OTHER_ORG[1])
    run.wait_for_names(grid, ["ПРОБЕЛОВ"], "in the archive of every organization")
    run.program.click(run.control("Вернуть", "push button"))
    run.program.answer("Вернуть в список работающих?", YES, CAPTION)
    run.wait_for_names(grid, [], "after the return")
    run.wait_for_names(run.open_page(EMPLOYEES), ["ПРОБЕЛОВ", OTHER_EMPLOYEE], f"for {OTHER_ORG[1]}")


def write_card_register(run):
    grid = run.open_page(EMPLOYEES)
    run.select_organization(IMPORTED_ORG[1])
    run.wait_for_names(grid, ["ЁЖИКОВ", "ИВАНОВА"], f"for {IMPORTED_ORG[1]}")
    run.program.choose(run.control("Экспорт", "push button"),
                       "Реестр в банк на открытие карт", "По всем сотрудникам")
    run.wait_for_info("Реестр скопирован в буфер обмена.")
    run.program.no_message_box(CAPTION)
    expect("Выгружено: 2" in run.info_text(), f'no "Выгружено: 2" in the information window:\n{run.info_text()}')
    ui.wait_until("the clipboard to hold the register", lambda: run.clipboard().startswith("CUS0001TL\r\n"))


def editor_box(editor, label):
    """A text box of the employee editor by its label."""
    return ui.find(editor, label, "text")


def choose_in_lookup(run, editor, name, entry):
    """Chooses entry in the editor's lookup named name (by its label, or by
    its own accessible name when it has none) from its drop-down list."""
    lookups = [box for box in ui.find_all(editor, role="combo box") if name in [box.name, *ui.labels_of(box)]]
    expect(len(lookups) == 1, f'{len(lookups)} lookups of the editor are named "{name}"')
    run.program.click(lookups[0])
    run.program.click(ui.find(lookups[0], entry, "list item"))
    ui.wait_until(f'the lookup "{name}" to show "{entry}"', lambda: lookups[0].name == entry)


def validation_lines(run):
    """The lines of the validation message box that is shown."""
    box = run.program.message_box(lambda text: text.startswith(("Не заполнено", "Некорректный", "Недопустимые")),
                                  CAPTION)
    texts = [node.name for node in ui.find_all(box, role="label") if node.name]
    return [line for text in texts for line in text.splitlines()]


def save_editor(run, editor, caption):
    run.program.click(ui.find(editor, "Сохранить", "push button"))
    ui.wait_until(f'the editor "{caption}" to close after Save',
                  lambda: all(w.name != caption for w in run.program.windows()))
    run.program.no_message_box(CAPTION)


def enter_new_employee(run):
    """A resident entered through the editor of "Новый": the wrong phone is
    refused with the validation message, the mended one saved into the
    organization shown."""
    grid = run.open_page(EMPLOYEES)
    run.wait_for_names(grid, ["ЁЖИКОВ", "ИВАНОВА"], f"for {IMPORTED_ORG[1]}")
    run.program.click(run.control("Новый", "push button"))
    editor = run.program.window(NEW_CAPTION)
    # The defaults of a new employee make a resident.
    expect(ui.text_of(editor_box(editor, "Резидентство:")) == "Р", "a new employee is not shown as a resident")
    for label, text in NEW_TEXTS.items():
        ui.set_text(editor_box(editor, label), text)
    for name, entry in NEW_CHOICES.items():
        choose_in_lookup(run, editor, name, entry)
    ui.set_text(editor_box(editor, PHONE_LABEL), WRONG_PHONE)

    run.program.click(ui.find(editor, "Сохранить", "push button"))
    lines = validation_lines(run)
    expect(lines == [PHONE_MESSAGE], f"the validation message reads {lines}")
    run.program.answer(PHONE_MESSAGE, OK, CAPTION)
    expect(any(w.name == NEW_CAPTION for w in run.program.windows()), "the editor closed on a refused Save")

    ui.set_text(editor_box(editor, PHONE_LABEL), PHONE)
    save_editor(run, editor, NEW_CAPTION)
    run.wait_for_names(grid, WITH_NEW, f"after saving {NEW_EMPLOYEE}")


def find_new_employee(run):
    """The search window (Ctrl+F) moves the list's focused row to the first
    employee whose family name begins with the letters typed."""
    grid = run.open_page(EMPLOYEES)
    # A click makes the main window the active one again for the shortcut.
    run.program.click(run.cell(grid, "ЁЖИКОВ", LAST_NAME))
    ui.wait_until("ЁЖИКОВ to be the focused row", lambda: ui.focused_row(grid) == 0)
    run.program.key("ctrl+f")
    search = run.program.window("Поиск")
    box = ui.find(search, "Фамилия:", "text")
    ui.set_text(box, NEW_EMPLOYEE[:2])
    wanted = WITH_NEW.index(NEW_EMPLOYEE)
    ui.wait_until(lambda: f"{NEW_EMPLOYEE} to be the focused row (it is row {ui.focused_row(grid)})",
                  lambda: ui.focused_row(grid) == wanted)
    run.program.click(box)
    run.program.key("Escape")
    ui.wait_until("the search window to close on Esc", lambda: all(w.name != "Поиск" for w in run.program.windows()))
    expect(ui.focused_row(grid) == wanted, f"the focused row is {ui.focused_row(grid)} after the search closed")


def edit_new_employee(run):
    """Enter on the found employee opens the editor on his record; the
    edited flat is saved."""
    grid = run.grid(EMPLOYEES)
    # The click (on the focused row itself) makes the main window active again.
    run.program.click(run.cell(grid, NEW_EMPLOYEE, LAST_NAME))
    run.program.key("Return")
    editor = run.program.window(EDIT_CAPTION)
    shown = {label: ui.text_of(editor_box(editor, label)) for label in ("Фамилия:", PHONE_LABEL, "Кв.:")}
    expect(shown == {"Фамилия:": NEW_EMPLOYEE, PHONE_LABEL: PHONE, "Кв.:": NEW_TEXTS["Кв.:"]},
           f"the editor shows {shown}")
    ui.set_text(editor_box(editor, "Кв.:"), EDITED_FLAT)
    save_editor(run, editor, EDIT_CAPTION)
    run.wait_for_names(grid, WITH_NEW, f"after editing {NEW_EMPLOYEE}")


def close_program(run):
    # Esc in the list, which a click has given the focus.
    run.program.click(run.cell(run.open_page(EMPLOYEES), "ИВАНОВА", LAST_NAME))
    run.program.key("Escape")
    run.program.answer("Завершить работу с программой?", YES, CAPTION)
    process = run.program.process
    ui.wait_until("the program to end after the closing question", lambda: process.poll() is not None)
    if process.returncode != 0:
        raise AssertionError(f"the program ended with status {process.returncode}")


STEPS = [start, import_from_clipboard, read_employee_list, select_organization, mark_employees, archive_employee,
         return_employee, write_card_register, enter_new_employee, find_new_employee, edit_new_employee]
# After every other module's steps.
FINAL_STEPS = [close_program]


# -- the checks of the files ------------------------------------------------------

def check_tables(run):
    orgs = {r["CNUMBERORG"]: r["CNAMEORG"] for r in run.folder.records("ps_options")}
    expect(orgs == dict([OTHER_ORG, IMPORTED_ORG]), f"the organizations are {orgs}")
    employees = {r["LAST_NAME"]: r for r in run.folder.records("ps_database")}
    expect(sorted(employees) == sorted(IMPORTED + [OTHER_EMPLOYEE, NEW_EMPLOYEE]),
           f"the employees are {sorted(employees)}")
    want = {  # last name: (SELECTED, DELETED, num_reestr)
        "ЁЖИКОВ": ("", "", IMPORTED_ORG[0]),
        "ИВАНОВА": ("*", "", IMPORTED_ORG[0]),
        "ПРОБЕЛОВ": ("", "", OTHER_ORG[0]),
        OTHER_EMPLOYEE: ("", "", OTHER_ORG[0]),
    }
    for name, expected in want.items():
        record = employees[name]
        have = (record["SELECTED"], record["DELETED"], record["num_reestr"])
        expect(have == expected, f"{name}: SELECTED, DELETED, num_reestr are {have}, expected {expected}")


def check_register(run):
    # The card-opening register's name has no register number: "0012_20261221.txt".
    files = [f for f in os.listdir(run.folder.file("TO_BANK")) if re.fullmatch(r"\d+_\d{8}\.txt", f)]
    expect(len(files) == 1, f"TO_BANK holds {files}, expected one card-opening register")
    # Written in the DOS code page, the encoding chosen by default.
    with open(run.folder.file("TO_BANK", files[0]), "rb") as register:
        lines = register.read().decode("cp866").split("\r\n")
    expect(lines[:2] == ["CUS0001TL", "Номер реестра;" + IMPORTED_ORG[0]], f"the register begins {lines[:2]}")
    listed = sorted(line.split("^")[1] for line in lines[4:] if line)
    expect(listed == ["ЁЖИКОВ", "ИВАНОВА"], f"the register lists {listed}")
    expect(lines[-1] == "", "the register's last line has no CR LF")


def check_new_employee(run):
    """The employee entered and edited through the editor, as stored."""
    records = [r for r in run.folder.records("ps_database") if r["LAST_NAME"] == NEW_EMPLOYEE]
    expect(len(records) == 1, f"{len(records)} records of {NEW_EMPLOYEE}")
    record = records[0]
    want = {
        "num_reestr": IMPORTED_ORG[0],
        "FIRST_NAME": NEW_TEXTS["Имя:"],
        "CUS_MAIL": "М",  # the key of "Мужской"
        "BIRTHDAY": "1990-07-14",
        "PHONE1": PHONE,
        "SNILS": NEW_TEXTS["СНИЛС:"],
        # The defaults of a new employee: passport, home country, its region.
        "DOC_TYPE": "Р",
        "CNTR_COD": 643,
        "REG": 66,
        "CITIZEN": "Р",
        "DOC_PODR": NEW_TEXTS["Код подразд.:"],
        "CKN_NUM": NEW_TEXTS["Тип карты:"],
        "PLACE": NEW_TEXTS["Нас. пункт:"],
        "PLACE_TYPE": "г",
        "STREET_TYP": "ул",
        "FLAT": EDITED_FLAT,
        "DELETED": "",
    }
    have = {column: record[column] for column in want}
    expect(have == want, f"{NEW_EMPLOYEE} is stored with {have}, expected {want}")


CHECKS = [check_tables, check_register, check_new_employee]
