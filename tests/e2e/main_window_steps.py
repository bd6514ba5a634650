"""The main window's round trip, step by step, as a user works it.

The folder starts with a second organization and one employee of its own;
the bank's answer (from the tests' data, code page 1251) adds an
organization with three employees, one of whom goes through the archive
into the other organization. STEPS run in order on one Run, each
leaving the program in a state the next one starts from; CHECKS read the
files after the program has ended. A later step is one more function in
STEPS (or CHECKS) using the Run's helpers.
"""

import os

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
        text = source.read().decode("cp1251")
    answer = os.path.join(run.work, "answer.txt")
    with open(answer, "w", encoding="utf-8", newline="") as out:
        out.write(text)
    # xclip serves the clipboard until another client takes it over.
    run.session.start(["xclip", "-quiet", "-selection", "clipboard", "-i", answer], "xclip")
    ui.wait_until("the clipboard to hold the bank's answer", lambda: run.clipboard() == text)

    run.program.choose(run.control("Импорт", "push button"), "Импорт из буфера обмена")
    run.program.answer("Импорт завершен.", OK, CAPTION)
    run.wait_for_info("Добавлено: 3")
    ui.wait_until(f'the selector to show "{IMPORTED_ORG[1]}"', lambda: run.selector().name == IMPORTED_ORG[1])


def read_employee_list(run):
    """What a screen reader finds in the list: the captions and the cells."""
    grid = run.open_page(EMPLOYEES)
    run.wait_for_names(grid, IMPORTED, "after the import")
    captions = ui.table_header(grid)[:len(EMPLOYEE_CAPTIONS)]
    expect(captions == EMPLOYEE_CAPTIONS, f"the list's captions are {captions}")
    first = ui.table_rows(grid)[0][:len(EMPLOYEE_CAPTIONS)]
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


def close_program(run):
    # Esc in the list, which a click has given the focus.
    run.program.click(run.cell(run.grid(EMPLOYEES), "ИВАНОВА", LAST_NAME))
    run.program.key("Escape")
    run.program.answer("Завершить работу с программой?", YES, CAPTION)
    process = run.program.process
    ui.wait_until("the program to end after the closing question", lambda: process.poll() is not None)
    if process.returncode != 0:
        raise AssertionError(f"the program ended with status {process.returncode}")


STEPS = [start, import_from_clipboard, read_employee_list, select_organization, mark_employees, archive_employee,
         return_employee, write_card_register, close_program]


# -- the checks of the files ------------------------------------------------------

def check_tables(run):
    orgs = {r["CNUMBERORG"]: r["CNAMEORG"] for r in run.folder.records("ps_options")}
    expect(orgs == dict([OTHER_ORG, IMPORTED_ORG]), f"the organizations are {orgs}")
    employees = {r["LAST_NAME"]: r for r in run.folder.records("ps_database")}
    expect(sorted(employees) == sorted(IMPORTED + [OTHER_EMPLOYEE]), f"the employees are {sorted(employees)}")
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
    files = os.listdir(run.folder.file("TO_BANK"))
    expect(len(files) == 1, f"TO_BANK holds {files}, expected one register")
    # Written in the DOS code page, the encoding chosen by default.
    with open(run.folder.file("TO_BANK", files[0]), "rb") as register:
        lines = register.read().decode("cp866").split("\r\n")
    expect(lines[:2] == ["CUS0001TL", "Номер реестра;" + IMPORTED_ORG[0]], f"the register begins {lines[:2]}")
    listed = sorted(line.split("^")[1] for line in lines[4:] if line)
    expect(listed == ["ЁЖИКОВ", "ИВАНОВА"], f"the register lists {listed}")
    expect(lines[-1] == "", "the register's last line has no CR LF")


CHECKS = [check_tables, check_register]
