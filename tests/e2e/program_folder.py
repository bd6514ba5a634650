"""A fresh program folder for a run, and its tables read back.

The folder holds the build's table files and the two exchange folders, as
the installed program folder does; records are written and read with the
table engine's own tool (dbftool), never by parsing the files here.
"""

import glob
import json
import os
import shutil
import subprocess


class ProgramFolder:
    def __init__(self, path, tables, dbftool):
        """Makes the folder path (which must not exist) from the *.dbf of
        tables."""
        self.path = path
        self._dbftool = dbftool
        files = glob.glob(os.path.join(tables, "*.dbf"))
        if not files:
            raise AssertionError(f"no table files in {tables}")
        os.makedirs(path)
        for table in files:
            shutil.copy(table, path)
        for sub in ("TO_BANK", "FROM_BANK"):
            os.mkdir(os.path.join(path, sub))

    def file(self, *parts):
        return os.path.join(self.path, *parts)

    def dbftool(self, command, table, *args):
        done = subprocess.run([self._dbftool, command, self.file(table), *args],
                              capture_output=True, text=True, timeout=30)
        if done.returncode != 0:
            raise AssertionError(f"dbftool {command} {table}: {done.stderr.strip()}")
        return done.stdout

    def append(self, table, **values):
        self.dbftool("append", table, *(f"{name}={value}" for name, value in values.items()))

    def records(self, table):
        """The visible records of table, as dicts of their values (an empty
        text as "")."""
        rows = [json.loads(line)["values"] for line in self.dbftool("list", table).splitlines() if line]
        return [{k: ("" if v is None else v) for k, v in row.items()} for row in rows]
