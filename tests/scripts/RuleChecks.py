#!/usr/bin/env python3
"""The source checkers (scripts/check-rules, check-programs, check-include-cycles, check-format) on a small tree in
a temporary folder: each passes on the clean tree and fails on a planted fault, naming its file
and rule. usage: RuleChecks.py SCRIPTS_DIR [unittest arguments]"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = pathlib.Path(sys.argv.pop(1)).resolve()
TEXTS = "Orthova_for_Desktop/Texts"
MAP_BEGIN = "<!-- The layers: scripts/check-rules --write-module-map writes this table from cmake/Modules.txt. -->"
MAP_END = "<!-- End of the layers. -->"
FLOOR_BEGIN = "<!-- The floors: scripts/check-rules --write-module-map writes this table from cmake/Modules.txt. -->"
FLOOR_END = "<!-- End of the floors. -->"

MODULES = """\
# lowest first
Platform
  Platform/*/X11
Orthova_for_Desktop
  Orthova_for_Desktop/Seams
PasteDetection
  Orthova_for_Desktop/Checker
  Orthova_for_Desktop/AppDelegate
tools
"""

# Each rule's home uses what the rule keeps there; the rest shows what must not trip a rule.
CLEAN_FILES = {
    "Platform/Tasks/Sleep.cpp": "#include <thread>\n\nvoid pause() { std::this_thread::sleep_for(kStep); }\n",
    "Platform/Json/Json.cpp": "#include <nlohmann/json.hpp>\n",
    "Platform/Configuration/Configuration.cpp": 'const QByteArray value = qgetenv("ORTHOVA_X");\n',
    "Platform/Logging/Logger.cpp": 'void write() { std::fprintf(stderr, "x"); }\n',
    "Platform/Workspace/X11/X11Workspace.cpp": '#include "Platform/Tasks/Sleep.h"\n',
    "Platform/Tasks/Sleep.h": '#pragma once\n\n#include "Platform/Tasks/Clock_p.h"\n#include "Platform/Tasks/impl/SleepQueue.h"\n\nvoid pause();\n',
    "Platform/Tasks/impl/SleepQueue.h": "#pragma once\n",
    "Platform/Tasks/Clock_p.h": "#pragma once\n",
    "Orthova_for_Desktop/Seams/Checker.h": '#pragma once\n\n#include "Platform/Tasks/Sleep.h"\n\nclass Checker {};\n',
    "Orthova_for_Desktop/Checker/DesktopChecker.h": '#pragma once\n\n#include "Orthova_for_Desktop/Seams/Checker.h"\n',
    "Orthova_for_Desktop/Checker/DesktopChecker.cpp": (
        '#include "Orthova_for_Desktop/Checker/DesktopChecker.h"\n\n'
        "// Not a QTimer, nor std::this_thread::sleep_for: comments and strings are no code.\n"
        'const char *kNote = "printf(qWarning) getenv";\n'
        "const QString *text = value.get<QString>();\n"
        "bool find(const QString *name);\n"
        "void tick() { Platform::TaskClock::shared()->advance(); }\n"
        # Near misses of the rules below: a clock's time point, a direct call, a member rawValue(),
        # an optional text that is no failure.
        "std::chrono::steady_clock::time_point due;\n"
        "void now() {\n    QMetaObject::invokeMethod(this, [this] { tick(); });\n}\n"
        "struct Kind {\n    QString rawValue() const;\n};\n"
        "std::optional<QString> languageName(const QString &code);\n"),
    "Platform/Tasks/ThreadContext.cpp": "void post() { QMetaObject::invokeMethod(context, job, Qt::QueuedConnection); }\n",
    # A module between two layers of another: above the seams, below the checker.
    "PasteDetection/PasteMonitor.h": '#pragma once\n\n#include "Orthova_for_Desktop/Seams/Checker.h"\n',
    "Orthova_for_Desktop/Checker/PasteRecheck.cpp": '#include "PasteDetection/PasteMonitor.h"\n',
    "Orthova_for_Desktop/AppDelegate/AppDelegate.h": ('#pragma once\n\n#include "Orthova_for_Desktop/Checker/DesktopChecker.h"\n'
                                                      '#include "Platform/Tasks/Sleep.h"\n'),
    "tools/Probe/main.cpp": 'int main() { std::printf("probe\\n"); }\n',
    "scripts/rules/time.allow": "# exceptions\nOrthova_for_Desktop/Checker/Pulse.cpp -> QTimer: the pulse animation's frames\n",
    "scripts/rules/slot-lookup.allow": ("# slots\n* -> TaskClock: one clock for the process\n"
                                        "Orthova_for_Desktop/Checker/Pulse.cpp -> AXMonitor: still looks it up\n"),
    "Orthova_for_Desktop/Checker/Pulse.cpp": "#include <QTimer>\n\nvoid pulse() { AXMonitor::shared()->focus(); }\n",
    "Orthova_for_Desktop/Seams/Checker.cpp": "void Checker::check() { TaskClock::shared()->advance(); }\n",
    "Generated/.clang-format": "DisableFormat: true\n",
    # What check-programs reads: the installer's list, the table, and programs started from code and scripts.
    "scripts/install-deps": ("#!/usr/bin/env bash\npackages=(\n  xdotool  # typing\n  x11-utils\n)\n"
                             'apt-get install -y "${packages[@]}"\n'),
    "scripts/install-deps.programs": ("# program  package\nxdotool xdotool\nxprop x11-utils\nstress-ng stress-ng\n"
                                      "grep grep\napt-get apt\nenv coreutils\ntimeout coreutils\n"),
    "scripts/test-under-load": ('#!/usr/bin/env bash\n# stress-ng runs beside the tests; not: rsync\nenv -u DISPLAY xdotool key a\n'
                                'if ! command -v stress-ng >/dev/null; then\n  "${sudo_cmd[@]}" apt-get install -y stress-ng\nfi\n'
                                "echo 'curl is no command here' | timeout 5 grep -q curl && scripts/build\n"),
    "Orthova_for_Desktop/Checker/Probe.cpp": ('void probe() {\n    QProcess::execute(QStringLiteral("xdotool"), {"key", "a"});\n'
                                              '    overlay.start(QStringLiteral("Orthova"), nullptr);\n'
                                              '    journal.add("Monitor.start(" + name + ")");\n}\n'),
    "tests/Checker/ProbeTest.cpp": 'TEST(Probe, Runs) {\n    if (!requirePrograms({QStringLiteral("xprop")}))\n        return;\n}\n',
    "Generated/Table.cpp": "int   table [ ] = {1,2};\n",
    # The libraries the build makes, each linking only lower layers (or outside libraries).
    "Platform/CMakeLists.txt": "orthova_library(NAME Platform SOURCES Tasks/Sleep.cpp PUBLIC_LIBS Qt6::Core)\n",
    "Orthova_for_Desktop/CMakeLists.txt": ("orthova_folder_library(Seams NAME OrthovaSeams LINKS Platform Qt6::Widgets)\n"
                                           "orthova_folder_library(Checker\n  # The seams it implements.\n"
                                           "  LINKS OrthovaSeams)\n"
                                           "orthova_folder_library(AppDelegate NAME OrthovaApp\n"
                                           "  PRIVATE_LINKS OrthovaChecker Platform)\n"),
}


def run(command, cwd, **environment):
    # CI=true makes check-format read every file: only a case that asks for it sets it.
    env = {name: value for name, value in os.environ.items() if name != "CI"}
    env.update(environment)
    result = subprocess.run(command, cwd=cwd, env=env, capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def git(tree, *arguments):
    subprocess.run(["git", "-c", "user.name=Rule Checks", "-c", "user.email=rules@localhost", *arguments], cwd=tree,
                   check=True, capture_output=True)


class CheckerTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.tree = pathlib.Path(self.folder.name)
        (self.tree / "cmake").mkdir()
        (self.tree / "cmake/Modules.txt").write_text(MODULES)
        shutil.copy(SCRIPTS.parent / ".clang-format", self.tree / ".clang-format")
        for name, text in CLEAN_FILES.items():
            self.write(name, text)
        # The generated texts, as their generator writes them from a small table.
        self.write(f"{TEXTS}/Tables/en.json", '{"SettingsTitle": "%{brand} Settings", "Beta": "Beta"}\n')
        shutil.copy(SCRIPTS.parent / TEXTS / "generate_localized_text.py", self.tree / TEXTS)
        subprocess.run([sys.executable, str(self.tree / TEXTS / "generate_localized_text.py")], check=True)
        # The architecture page with its module map, as check-rules draws it.
        self.write("docs/ARCHITECTURE.md", f"# Architecture\n\n{MAP_BEGIN}\n{MAP_END}\n\n## Rules\n")
        self.write("Orthova_for_Desktop/README.md", f"# The application\n\n{FLOOR_BEGIN}\n{FLOOR_END}\n")
        self.write("tests/CMakeLists.txt", "orthova_tests(NAME CheckerTests DIR Orthova_for_Desktop/Checker LIBS OrthovaChecker)\n")
        subprocess.run([str(SCRIPTS / "check-rules"), "--root", str(self.tree), "--write-module-map"], check=True,
                       capture_output=True)
        git(self.tree, "init", "-q", "-b", "main")
        git(self.tree, "add", "-A")
        git(self.tree, "commit", "-q", "-m", "clean")

    def tearDown(self):
        self.folder.cleanup()

    def write(self, name, text):
        path = self.tree / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)

    def append(self, name, text):
        self.write(name, (self.tree / name).read_text() + text)

    def check(self, script, *arguments, **environment):
        return run([str(SCRIPTS / script), "--root", str(self.tree), *arguments], self.tree, **environment)

    def assertPasses(self, script, *arguments, **environment):
        code, output = self.check(script, *arguments, **environment)
        self.assertEqual(code, 0, output)

    def assertFailsNaming(self, script, expected, *arguments, **environment):
        self.assertFailed(self.check(script, *arguments, **environment), expected)

    def assertFailed(self, result, expected):
        code, output = result
        self.assertNotEqual(code, 0, output)
        for text in expected:
            self.assertIn(text, output)


class CheckRulesTest(CheckerTest):
    def test_clean_tree_passes(self):
        self.assertPasses("check-rules")

    def test_planted_violation_names_file_line_and_rule(self):
        checker = "Orthova_for_Desktop/Checker/DesktopChecker.cpp"
        cases = [
            ("std::this_thread::sleep_for(10ms);\n", "std::this_thread::sleep_for [time]: time goes through Platform/Tasks"),
            ("auto t = std::chrono::steady_clock::now();\n", "std::chrono::steady_clock::now [time]"),
            ("auto d = QDateTime::currentDateTimeUtc();\n", "QDateTime::currentDateTimeUtc [time]"),
            ("using Clock = std::chrono::steady_clock;\n", "using Clock = std::chrono::steady_clock; [time]"),
            ("typedef std::chrono::system_clock Wall;\n", "typedef std::chrono::system_clock Wall; [time]"),
            ("void f() { settled.wait_for(lock, 5s); }\n", ".wait_for( [time]"),
            ("auto *fade = new QVariantAnimation(this);\n", "QVariantAnimation [time]"),
            ("QString rawValue(SetupStep step);\n", "QString rawValue(SetupStep step) [raw-value]: an enumeration"),
            ("std::optional<QString> Address::refusal(const QUrl &url);\n",
             "std::optional<QString> Address::refusal( [error-optional]: a failure is a Result<T>"),
            ("QMetaObject::invokeMethod(this, [this] { g(h()); }, Qt::QueuedConnection);\n",
             "Qt::QueuedConnection [queued-call]: a call for a later"),
            ("connect(&cursor, &Cursor::willChange, this, &View::refresh, Qt::QueuedConnection);\n",
             "Qt::QueuedConnection [queued-call]"),
            ("void f() { process.waitForFinished(1000); }\n", "waitForFinished( [blocking-wait]: a wait holds the thread"),
            ("void f() { clock->blockFor(20ms); }\n", "blockFor( [blocking-wait]"),
            ('#include "Orthova_for_Desktop/AppDelegate/AppDelegate.h"\n',
             '#include "Orthova_for_Desktop/AppDelegate/AppDelegate.h" [layers]: Orthova_for_Desktop/Checker lies below '
             "Orthova_for_Desktop/AppDelegate"),
            ("#include <nlohmann/json.hpp>\n", "nlohmann/json.hpp [json-header]: JSON goes through Platform/Json"),
            ('const bool testing = qEnvironmentVariableIsSet("isTesting");\n', "qEnvironmentVariableIsSet [environment]"),
            ("const char *home = std::getenv(\"HOME\");\n", "std::getenv [environment]"),
            ("class Helper { static Helper &shared(); };\n", "static Helper &shared() [shared-singleton]"),
            ("bool isTrusted(int level,\n               QString *why = nullptr);\n", "QString *why [error-out-parameter]"),
            ("bool load(QString *into);\n", "QString *into [error-out-parameter]"),
            ('void f() { qWarning() << "x"; }\n', "qWarning [console-output]: log through the module's Logger channel"),
            ('void f() { std::printf("x"); }\n', "std::printf [console-output]"),
            ('#include "Platform/Tasks/impl/SleepQueue.h"\n',
             '#include "Platform/Tasks/impl/SleepQueue.h" [module-face]: a module\'s impl/ folders and *_p.h headers'),
            ('#include "Platform/Tasks/Clock_p.h"\n', '#include "Platform/Tasks/Clock_p.h" [module-face]'),
            ("void f() { Orthova::Checker::shared()->resetProposals(); }\n",
             "Orthova::Checker::shared() [slot-lookup]: take the neighbour as a constructor argument"),
            ("QList<QRectF> Checker::bounds(int part) const {\n    return {};\n}\n",
             "Checker::bounds [one-source]: a class's members are defined in the class's own source: join them "
             "there, or give this part a type of its own, with its own name and files "
             "(Orthova_for_Desktop/Seams/Checker.cpp)"),
        ]
        original = (self.tree / checker).read_text()
        line = len(original.splitlines()) + 1
        for planted, expected in cases:
            with self.subTest(planted=planted):
                self.write(checker, original + planted)
                result = self.check("check-rules")
                self.write(checker, original)
                self.assertFailed(result, [f"{checker}:{line}: {expected}"])

    def test_seam_lookup_allowed_only_in_its_file(self):
        # A file entry names one file and one slot; the seams' own layer is checked too.
        self.assertIn("1 lookups of seams left in 1 files", self.check("check-rules", "--count-seam-lookups")[1])
        for name, planted in [("Orthova_for_Desktop/Seams/Checker.cpp", "AXMonitor"),
                              ("Orthova_for_Desktop/Checker/DesktopChecker.cpp", "AXMonitor"),
                              ("Orthova_for_Desktop/Checker/Pulse.cpp", "Checker")]:
            with self.subTest(name=name, planted=planted):
                original = (self.tree / name).read_text()
                self.append(name, f"void more() {{ {planted}::shared()->focus(); }}\n")
                result = self.check("check-rules")
                self.write(name, original)
                self.assertFailed(result, [f"{name}:", f"{planted}::shared() [slot-lookup]"])

    def test_library_linking_a_higher_layer_or_what_it_never_includes_names_the_link(self):
        cases = [
            ("Orthova_for_Desktop/CMakeLists.txt", "LINKS OrthovaSeams)", "LINKS OrthovaSeams\n    Platform)",
             "Orthova_for_Desktop/CMakeLists.txt:5: OrthovaChecker links Platform [links]: no source of the library "
             "includes a header of it"),
            ("Orthova_for_Desktop/CMakeLists.txt", "LINKS OrthovaSeams)", "LINKS OrthovaSeams\n    OrthovaApp)",
             "Orthova_for_Desktop/CMakeLists.txt:5: OrthovaChecker links OrthovaApp [links]: Orthova_for_Desktop/Checker "
             "lies below Orthova_for_Desktop/AppDelegate"),
            ("Platform/CMakeLists.txt", "Qt6::Core", "Qt6::Core OrthovaChecker",
             "Platform/CMakeLists.txt:1: Platform links OrthovaChecker [links]: Platform lies below"),
        ]
        for name, old, new, expected in cases:
            with self.subTest(new=new):
                original = (self.tree / name).read_text()
                self.write(name, original.replace(old, new))
                result = self.check("check-rules")
                self.write(name, original)
                self.assertFailed(result, [expected])

    def test_module_map_follows_the_layers_and_links(self):
        self.assertIn("| `Orthova_for_Desktop/Checker` | `OrthovaChecker` | OrthovaSeams |\n",
                      (self.tree / "docs/ARCHITECTURE.md").read_text())
        self.append("Orthova_for_Desktop/CMakeLists.txt", "orthova_folder_library(Seams NAME OrthovaSeamIcons LINKS Qt6::Svg)\n")
        self.assertFailsNaming("check-rules", ["docs/ARCHITECTURE.md:4: the module map is not that of cmake/Modules.txt "
                                               "and the CMake files [module-map]"])
        self.check("check-rules", "--write-module-map")
        self.assertPasses("check-rules")
        self.assertIn("| ″ | `OrthovaSeamIcons` | Qt6::Svg |\n", (self.tree / "docs/ARCHITECTURE.md").read_text())
        self.write("docs/ARCHITECTURE.md", "# Architecture\n")
        self.assertFailsNaming("check-rules", ["docs/ARCHITECTURE.md: no module map between the lines"])

    def test_floor_index_names_each_floors_library_and_test_program(self):
        readme = "Orthova_for_Desktop/README.md"
        self.assertIn("| 3 | `Checker/` | `OrthovaChecker` | `CheckerTests` |\n| 4 | `AppDelegate/` | `OrthovaApp` | — |\n",
                      (self.tree / readme).read_text())
        self.write("tests/CMakeLists.txt", "orthova_tests(NAME AppTests DIR Orthova_for_Desktop/AppDelegate LIBS OrthovaApp)\n")
        self.assertFailsNaming("check-rules", [f"{readme}:4: the floor index is not that of cmake/Modules.txt"])
        self.check("check-rules", "--write-module-map")
        self.assertIn("| 4 | `AppDelegate/` | `OrthovaApp` | `AppTests` |\n", (self.tree / readme).read_text())

    def test_generated_texts_behind_their_table(self):
        self.write(f"{TEXTS}/Tables/en.json", '{"SettingsTitle": "%{brand} Settings", "SettingsQuit": "Quit"}\n')
        self.assertFailsNaming("check-rules", [
            f"{TEXTS}/LocalizedText.h: not what generate_localized_text.py makes from Tables/en.json: run it [generated]",
            f"{TEXTS}/LocalizedText.cpp: not what"])
        (self.tree / TEXTS / "generate_localized_text.py").unlink()
        self.assertFailsNaming("check-rules", [f"rule generated: its generator {TEXTS}/generate_localized_text.py"])

    def test_layer_inside_a_module_and_below_it(self):
        # Platform's X11 back end lies above Platform itself; the first module lies below the second.
        self.append("Platform/Tasks/Sleep.h", '#include "Platform/Workspace/X11/X11Workspace.cpp"\n')
        self.write("Platform/Json/Json.h", '#pragma once\n#include "Orthova_for_Desktop/Seams/Checker.h"\n')
        self.append("PasteDetection/PasteMonitor.h", '#include "Orthova_for_Desktop/Checker/DesktopChecker.h"\n')
        self.assertFailsNaming("check-rules", ["Platform/Tasks/Sleep.h:7: ", "Platform/Json/Json.h:2: ",
                                               "Platform lies below Orthova_for_Desktop/Seams",
                                               "PasteDetection/PasteMonitor.h:4: ",
                                               "PasteDetection lies below Orthova_for_Desktop/Checker"])

    def test_allow_list_entry_needs_a_reason_and_a_match(self):
        cases = [
            ("Orthova_for_Desktop/Checker/Pulse.cpp -> QTimer:\n", "time.allow:2: an entry without a reason"),
            ("Orthova_for_Desktop/Checker/Pulse.cpp\n", "time.allow:2: an entry without a reason"),
            ("Orthova_for_Desktop/Checker/Pulse.cpp: the pulse\nOrthova_for_Desktop/Checker/Gone.cpp: it was here\n",
             "time.allow:3: stale: Orthova_for_Desktop/Checker/Gone.cpp"),
            ("Orthova_for_Desktop/Checker/Pulse.cpp -> QElapsedTimer: not what it uses\n", "time.allow:2: stale"),
        ]
        for allow_list, expected in cases:
            with self.subTest(allow_list=allow_list):
                self.write("scripts/rules/time.allow", "# exceptions\n" + allow_list)
                self.assertFailsNaming("check-rules", [expected])

    def test_folder_name_with_a_second_home(self):
        # The seams' name given to the checker's folder too, and a second own-headers folder.
        self.write("Orthova_for_Desktop/Checker/Seams/Focus.h", "#pragma once\n")
        self.write("Orthova_for_Desktop/Checker/impl/Partition.h", "#pragma once\n")
        self.assertFailsNaming("check-rules", [
            "Orthova_for_Desktop/Checker/Seams: the folder name Seams has another home: Orthova_for_Desktop/Seams "
            "[folder-names]",
            "Orthova_for_Desktop/Seams: the folder name Seams has another home: Orthova_for_Desktop/Checker/Seams",
            "Platform/Tasks/impl: the folder name impl has another home: Orthova_for_Desktop/Checker/impl"])
        # A role listed with its reason has a home in every folder that plays it.
        self.write("scripts/rules/folder-names.allow", "# roles\n*/impl: a library's own headers\n")
        code, output = self.check("check-rules")
        self.assertIn("folder name Seams", output)
        self.assertNotIn("folder name impl", output)

    def test_renamed_folder_fails_instead_of_passing_blind(self):
        cases = [
            ("Platform/Tasks", "Platform/Clock", "rule time: its home Platform/Tasks/ does not exist"),
            ("Platform/Workspace/X11", "Platform/Workspace/Xorg", "cmake/Modules.txt:3: Platform/*/X11 matches no file"),
            ("Orthova_for_Desktop", "Desktop", "cmake/Modules.txt:4: module folder Orthova_for_Desktop does not exist"),
        ]
        for old, new, expected in cases:
            with self.subTest(old=old):
                (self.tree / old).rename(self.tree / new)
                result = self.check("check-rules")
                (self.tree / new).rename(self.tree / old)
                self.assertFailed(result, [expected])

    def test_tree_without_product_code_fails(self):
        (self.tree / "cmake/Modules.txt").write_text("tools\n")
        self.assertFailsNaming("check-rules", ["rule time: no file to check", "rule layers: no file to check"])


class CheckProgramsTest(CheckerTest):
    def test_clean_tree_passes(self):
        self.assertPasses("check-programs")

    def test_program_without_a_package_names_file_and_line(self):
        probe, script = "Orthova_for_Desktop/Checker/Probe.cpp", "scripts/test-under-load"
        cases = [
            (probe, '    process.start(QStringLiteral("unrtf"), arguments);\n', f"{probe}:6: unrtf [programs]"),
            (probe, '    QStandardPaths::findExecutable("systemctl");\n', f"{probe}:6: systemctl [programs]"),
            ("tests/Checker/ProbeTest.cpp", 'bool typed = requirePrograms({"xprop", QStringLiteral("xmodmap")});\n',
             "tests/Checker/ProbeTest.cpp:5: xmodmap [programs]"),
            (script, 'out=$(jq -r .name <<<"$json")\n', f"{script}:8: jq [programs]"),
            (script, "grep -c x list 2>/dev/null | uniq >counts\n", f"{script}:8: uniq [programs]"),
            (script, "timeout 5 curl -s http://127.0.0.1/\n", f"{script}:8: curl [programs]"),
            (script, "env -u DISPLAY xdpyinfo\n", f"{script}:8: xdpyinfo [programs]"),
            (script, "if [[ ! -s x || $(uniq y) != 1 ]]; then :; fi\n", f"{script}:8: uniq [programs]"),
            ("tools/probe.py", '#!/usr/bin/env python3\nsubprocess.run(["ninja", "-C", "build"])\n',
             "tools/probe.py:2: ninja [programs]"),
        ]
        for name, planted, expected in cases:
            with self.subTest(planted=planted):
                path = self.tree / name
                original = path.read_text() if path.exists() else None
                self.write(name, (original or "") + planted)
                result = self.check("check-programs")
                if original is None:
                    path.unlink()
                else:
                    self.write(name, original)
                self.assertFailed(result, [expected, "scripts/install-deps.programs"])

    def test_package_the_installer_does_not_install_or_a_line_nothing_uses(self):
        cases = [
            ("xprop x11-utils\n", "xprop x11-apps\n", "install-deps.programs:3: x11-apps (for xprop) is not installed"),
            ("grep grep\n", "grep grep\nrsync rsync\n", "install-deps.programs:6: rsync (for rsync) is not installed"),
            ("grep grep\n", "grep grep\ncurl curl\n", "install-deps.programs:6: stale: nothing starts curl"),
            ("grep grep\n", "grep\n", "install-deps.programs:5: write it as 'program package'"),
        ]
        table = self.tree / "scripts/install-deps.programs"
        original = table.read_text()
        for old, new, expected in cases:
            with self.subTest(new=new):
                table.write_text(original.replace(old, new))
                result = self.check("check-programs")
                table.write_text(original)
                self.assertFailed(result, [expected])


    def test_functions_of_a_sourced_library_are_no_programs(self):
        self.write("scripts/session.sh", "#!/usr/bin/env bash\nsession_start() {\n  xdotool key a\n}\n")
        self.write("scripts/with-probe", '#!/usr/bin/env bash\n. "$(dirname "$0")/session.sh"\nsession_start\n')
        self.append("scripts/install-deps.programs", "dirname coreutils\n")
        self.assertPasses("check-programs")
        self.append("scripts/session.sh", "wmctrl -l\n")
        self.assertFailsNaming("check-programs", ["scripts/session.sh:5: wmctrl [programs]"])

    def test_package_of_one_release_counts_as_installed(self):
        installer = self.tree / "scripts/install-deps"
        installer.write_text(installer.read_text().replace("  x11-utils\n)\n", ")\npackages_trixie=(x11-utils)\n"))
        self.assertPasses("check-programs")


class CheckIncludeCyclesTest(CheckerTest):
    def test_clean_tree_passes(self):
        self.assertPasses("check-include-cycles")

    def test_cycle_through_a_source_names_its_includes(self):
        # DesktopChecker.h already includes Seams/Checker.h; the source of Checker closes the loop.
        self.write("Orthova_for_Desktop/Seams/Checker.cpp", '#include "Orthova_for_Desktop/Checker/DesktopChecker.h"\n')
        self.assertFailsNaming("check-include-cycles", [
            "Orthova_for_Desktop/Seams/Checker.cpp:1: includes Orthova_for_Desktop/Checker/DesktopChecker [include-cycles]",
            "Orthova_for_Desktop/Checker/DesktopChecker.h:3: includes Orthova_for_Desktop/Seams/Checker [include-cycles]"])

    def test_missing_module_folder_fails(self):
        (self.tree / "tools").rename(self.tree / "devtools")
        self.assertFailsNaming("check-include-cycles", ["missing folders: tools"])


def has_clang_format_14():
    for name in ("clang-format-14", "clang-format"):
        path = shutil.which(name)
        if path and "version 14." in subprocess.run([path, "--version"], capture_output=True, text=True).stdout:
            return True
    return False


@unittest.skipUnless(has_clang_format_14(), "the formatting verdict is clang-format 14's, and this release has none")
class CheckFormatTest(CheckerTest):
    misformatted = "Orthova_for_Desktop/Checker/Misformatted.cpp"

    def test_clean_tree_passes_changed_and_all(self):
        self.write("Orthova_for_Desktop/Checker/Formatted.cpp", "int value = 1;\n")
        self.assertPasses("check-format")
        self.assertPasses("check-format", CI="true")

    def test_changed_file_is_checked_committed_or_not(self):
        self.write(self.misformatted, "int   value=1;\n")
        self.assertFailsNaming("check-format", [f"{self.misformatted}:1:", "clang-format"])
        git(self.tree, "checkout", "-q", "-b", "topic")
        git(self.tree, "add", "-A")
        git(self.tree, "commit", "-q", "-m", "topic")
        self.assertFailsNaming("check-format", [f"{self.misformatted}:1:"])

    def test_unchanged_file_is_checked_only_in_ci(self):
        self.write(self.misformatted, "int   value=1;\n")
        git(self.tree, "add", "-A")
        git(self.tree, "commit", "-q", "-m", "on main")
        self.assertPasses("check-format")
        self.assertFailsNaming("check-format", [f"{self.misformatted}:1:"], CI="true")


if __name__ == "__main__":
    unittest.main()
