"""A salary register's round trip, step by step, after the main window's.

The bank's second answer gives ЁЖИКОВ and КУЗНЕЦОВ their accounts; a
register of residents is made with the journal's "Новый" through the
picker, its amounts typed into the rows, printed to PDF from the preview,
saved, checked and exported to the bank. CHECKS read the files the program
left and compare the exported register with what the command-line program
writes for the same register.
"""

import glob
import os
import shutil
import subprocess

import atspi_ui as ui
from main_window_steps import CAPTION, IMPORTED_ORG, JOURNAL, NEW_EMPLOYEE, NEW_TEXTS, OK, expect

# The answer's employees: family name, first name, patronymic, birth date.
PAID = [("ЁЖИКОВ", "ПЁТР", "СЕМЁНОВИЧ", "05/03/1980"),
        (NEW_EMPLOYEE, NEW_TEXTS["Имя:"], NEW_TEXTS["Отчество:"], "14/07/1990")]
EDITOR = "Новый реестр"
PICKER = "Подбор сотрудников в реестр"
ROWS = "Табличная часть"
PURPOSE = "Заработная плата за ноябрь"
AMOUNTS = {"ЁЖИКОВ": ("1234,56", "1 234,56", 1234.56), NEW_EMPLOYEE: ("1000.5", "1 000,50", 1000.5)}
TOTAL = "2 235,06"
PDF = "register.pdf"


def account(bik, serial):
    """A resident's rouble card account (40817 810) whose control key fits
    the bank identification code bik."""
    digits = [int(d) for d in f"40817810?{serial:011d}".replace("?", "0")]

    def total(account_digits):
        weighted = [int(d) for d in bik[-3:]] + account_digits
        return sum(d * (7, 1, 3)[k % 3] for k, d in enumerate(weighted))
    digits[8] = next(key for key in range(10) if total(digits[:8] + [key] + digits[9:]) % 10 == 0)
    return "".join(map(str, digits))


def answer_line(employee, account_number):
    last, first, patronymic, birthday = employee
    fields = ["MIR", last, first, patronymic, "М", birthday] + [""] * 23 + [account_number]
    return "^".join(fields)


def grouped(text):
    """The grid's and printout's figure with plain blanks between groups."""
    return text.replace("\u00a0", " ").replace("\u202f", " ")


def column(grid, caption):
    captions = ui.table_header(grid)
    expect(caption in captions, f'the list {grid.name!r} has no column "{caption}": {captions}')
    return captions.index(caption)


def rows_named(grid):
    last_name = column(grid, "Фамилия")
    return [row[last_name] for row in ui.table_rows(grid)]


def cell_of(grid, last_name, caption):
    names = rows_named(grid)
    expect(last_name in names, f"{last_name} is not in the list {grid.name!r}: {names}")
    return grid.queryTable().getAccessibleAt(names.index(last_name), column(grid, caption))


def wait_for_cell(grid, last_name, caption, text):
    ui.wait_until(lambda: f'"{caption}" of {last_name} to read "{text}" in {grid.name!r}',
                  lambda: grouped(cell_of(grid, last_name, caption).name) == text)


def closed(run, title):
    return all(w.name != title for w in run.program.windows())


# -- the steps ------------------------------------------------------------------

def import_accounts(run):
    """The bank's answer with the opened accounts, from the clipboard."""
    run.accounts = {employee[0]: account(run.args.bik, 100 + k) for k, employee in enumerate(PAID)}
    text = "\r\n".join(["CUS0001TL", f"Номер реестра;{IMPORTED_ORG[0]}", f"Название предприятия;{IMPORTED_ORG[1]}",
                        "-" * 47] + [answer_line(e, run.accounts[e[0]]) for e in PAID])
    run.import_text(text, "accounts.txt")
    run.wait_for_info(f"Обновлен счет: {' '.join(PAID[1][:3])}")


def pick_employees(run):
    """"Новый" on the journal, the residence chosen, the purpose typed, and
    the two employees with accounts added through the picker."""
    run.open_page(JOURNAL)
    run.program.click(run.control("Новый", "push button"))
    editor = run.program.window(EDITOR)
    run.editor = editor
    box = ui.find_labelled(editor, "Резидентство:", "combo box")
    run.program.click(box)
    run.program.click(ui.find(box, "Резидент", "list item"))
    ui.wait_until('the residence to show "Резидент"', lambda: box.name == "Резидент")
    ui.set_text(ui.find(editor, "Назначение платежа:", "text"), PURPOSE)

    run.program.click(ui.find(editor, "Сотрудники", "push button"))
    picker = run.program.window(PICKER)
    grid = ui.find(picker, PICKER, "table")
    # ИВАНОВА has no account, so only the two the answer paid are offered.
    wanted = sorted(AMOUNTS)
    ui.wait_until(lambda: f"the picker to offer {wanted} (it offers {rows_named(grid)})",
                  lambda: rows_named(grid) == wanted)
    for name in wanted:
        run.program.click(cell_of(grid, name, " "))
        ui.wait_until(f"{name} to be marked in the picker", lambda: ui.checked(cell_of(grid, name, " ")))
    run.program.click(ui.find(picker, "Добавить выделенные", "push button"))
    rows = ui.find(editor, ROWS, "table")
    ui.wait_until(lambda: f"the register to list {wanted} (it lists {rows_named(rows)})",
                  lambda: rows_named(rows) == wanted)
    # The picker stays open for more; Esc closes it.
    run.program.click(cell_of(grid, wanted[0], "Фамилия"))
    run.program.key("Escape")
    ui.wait_until("the picker to close on Esc", lambda: closed(run, PICKER))


def type_amounts(run):
    """Each amount typed into its row's "Сумма", in either decimal mark."""
    rows = ui.find(run.editor, ROWS, "table")
    for name, (typed, shown, _) in AMOUNTS.items():
        # The click also makes the editor the active window again after the
        # picker, without which the keys would go nowhere.
        run.program.click(cell_of(rows, name, "Сумма"))
        ui.wait_until("the editor to be the active window", lambda: ui.active(run.editor))
        ui.wait_until(f'"Сумма" of {name} to have the focus', lambda: ui.focused(cell_of(rows, name, "Сумма")))
        run.program.xdotool("type", "--delay", "50", typed)
        run.program.key("Return")
        wait_for_cell(rows, name, "Сумма", shown)
    ui.find(run.editor, lambda name: grouped(name) == TOTAL, "label")


def print_to_pdf(run):
    """"Печать" opens the preview; its "Экспорт в PDF" writes the file
    named in the save dialog; Esc closes the preview."""
    run.program.click(ui.find(run.editor, "Печать", "push button"))
    preview = ui.wait_until("the print preview", lambda: next(
        (w for w in run.program.windows() if w.name.startswith("Предварительный просмотр: ")), None))
    run.program.click(ui.find(preview, "Экспорт в PDF", "push button"))
    dialog = run.program.window("Экспорт в PDF")
    run.pdf = os.path.join(run.work, PDF)
    name_box = ui.find_all(dialog, role="text")
    boxes = [box for box in name_box if ui.labels_of(box)]
    expect(boxes, "the save dialog has no labelled file-name box")
    ui.set_text(boxes[0], run.pdf)
    run.program.click(boxes[0])
    run.program.key("Return")
    ui.wait_until("the save dialog to close", lambda: closed(run, "Экспорт в PDF"))
    ui.wait_until(f"the PDF {run.pdf} to be written", lambda: os.path.exists(run.pdf) and os.path.getsize(run.pdf))
    run.program.click(ui.find(preview, "Номер страницы", "text"))
    run.program.key("Escape")
    ui.wait_until("the preview to close on Esc", lambda: closed(run, preview.name))


def save_register(run):
    run.program.click(ui.find(run.editor, "Сохранить", "push button"))
    ui.wait_until("the editor to close after Save", lambda: closed(run, EDITOR))
    run.program.no_message_box(CAPTION)
    journal = run.grid(JOURNAL)
    ui.wait_until(lambda: f"the journal to list the register (it lists {ui.table_rows(journal)})",
                  lambda: any(PURPOSE in row for row in ui.table_rows(journal)))
    row = next(row for row in ui.table_rows(journal) if PURPOSE in row)
    expect(TOTAL in map(grouped, row), f"the journal's row reads {row}")


def check_register(run):
    """"Проверить реестр" finds nothing in a register whose accounts are the
    directory's and whose amounts are positive, and says so in a notice."""
    journal = run.grid(JOURNAL)
    run.program.click(ui.find(journal, PURPOSE, "table cell"))
    run.program.choose(run.control("Экспорт", "push button"), "Проверить реестр")
    run.wait_for_info("замечаний нет.")
    run.program.answer(lambda text: text.endswith("замечаний нет."), OK, CAPTION)


def export_register(run):
    run.program.choose(run.control("Экспорт", "push button"), "Реестр на зачисление денежных средств")
    run.wait_for_info("Выгрузка реестра на зачисление денежных средств: ")
    run.wait_for_info("Реестр скопирован в буфер обмена.")
    run.program.no_message_box(CAPTION)


STEPS = [import_accounts, pick_employees, type_amounts, print_to_pdf, save_register, check_register,
         export_register]


# -- the checks of the files ------------------------------------------------------

def stored_register(run):
    headers = [h for h in run.folder.records("head_temp") if h["COMMENT"] == PURPOSE]
    expect(len(headers) == 1, f"{len(headers)} registers with the purpose {PURPOSE!r}")
    return headers[0]


def check_register_rows(run):
    header = stored_register(run)
    have = {column: header[column] for column in ("NUM_REESTR", "CITIZEN", "PRSN_COUNT", "SUMMA")}
    want = {"NUM_REESTR": IMPORTED_ORG[0], "CITIZEN": "Р", "PRSN_COUNT": len(AMOUNTS),
            "SUMMA": round(sum(amount for _, _, amount in AMOUNTS.values()), 2)}
    expect(have == want, f"the register's header holds {have}, expected {want}")
    expect(header["DDATE_EXP"], "the register carries no export stamp")
    rows = {r["LAST_NAME"]: r for r in run.folder.records("database_temp") if r["PID"] == header["ID"]}
    have = {name: (row["NCARD"], row["SUMMA"], row["VZS"]) for name, row in rows.items()}
    want = {name: (run.accounts[name], amount, 0) for name, (_, _, amount) in AMOUNTS.items()}
    expect(have == want, f"the register's rows are {have}, expected {want}")


def check_pdf(run):
    text = subprocess.run(["pdftotext", "-layout", run.pdf, "-"], capture_output=True, text=True,
                          check=True).stdout
    for wanted in [IMPORTED_ORG[1], "по зачислению денежных средств на текущие счета", TOTAL,
                   *(run.accounts[name] for name in AMOUNTS)]:
        expect(wanted in grouped(text), f'the PDF does not show "{wanted}":\n{text}')


def check_credit_export(run):
    """The file the window exported is the one the command-line program
    writes for the same register (asked to export it again)."""
    header = stored_register(run)
    # The crediting register's file name ends in the register's number.
    exported = glob.glob(run.folder.file("TO_BANK", f"{IMPORTED_ORG[0]}_*_{header['INUMBER']}.txt"))
    expect(len(exported) == 1, f"TO_BANK holds {os.listdir(run.folder.file('TO_BANK'))}")
    mine = exported[0]
    copy = os.path.join(run.work, "cli")
    shutil.copytree(run.folder.path, copy)
    for old in glob.glob(os.path.join(copy, "TO_BANK", "*")):
        os.remove(old)
    done = subprocess.run([run.args.cli, "--dir", copy, "--codepage", "dos", "export-credit", "--org",
                           IMPORTED_ORG[0], "--register", str(header["ID"]), "--again"],
                          capture_output=True, text=True, timeout=30)
    expect(done.returncode == 0, f"talcards-cli export-credit: {done.returncode} {done.stderr.strip()}")
    theirs = glob.glob(os.path.join(copy, "TO_BANK", "*"))
    expect(len(theirs) == 1, f"talcards-cli wrote {theirs}")
    expect(os.path.basename(theirs[0]) == os.path.basename(mine),
           f"the files are named {os.path.basename(mine)} and {os.path.basename(theirs[0])}")
    with open(mine, "rb") as a, open(theirs[0], "rb") as b:
        window_bytes, cli_bytes = a.read(), b.read()
    expect(window_bytes == cli_bytes, "the window's register differs from talcards-cli's:\n"
           f"{window_bytes.decode('cp866')!r}\n{cli_bytes.decode('cp866')!r}")
    lines = window_bytes.decode("cp866").split("\r\n")
    for name in AMOUNTS:
        expect(any(run.accounts[name] in line for line in lines), f"the register has no line for {name}:\n{lines}")


CHECKS = [check_register_rows, check_pdf, check_credit_export]
