// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own cost beside plain Qt, offscreen: (a) start-up to the
// first painted window against an empty QWidget window (and, to show what
// the first text costs, a window with one label), with window construction
// inside a started Qt shown beside it; (b) the Convert
// command on a 32,766-character text, repaint included, against bare
// QLineEdits given the same three results and repainted. Prints both ratios
// (targets: start-up within 1.2x, Convert within 1.3x). Times are the
// process's CPU time, the best of ten repetitions: the machine is shared,
// and interference only ever adds time.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "conversion/conversions.h"
#include "form/controls.h"

namespace {

constexpr int kTextLength = 32766;

// Records whether a widget has been painted.
class PaintWatcher : public QObject {
 public:
  explicit PaintWatcher(QWidget& widget) { widget.installEventFilter(this); }
  bool painted() const { return painted_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_ = true;
    return false;
  }

 private:
  bool painted_ = false;
};

// Kodrel's window size, from the form's table.
QSize windowSize() {
  return {kodrel::kClientWidthTwips / kodrel::kWindowTwipsPerPixel,
          kodrel::kClientHeightTwips / kodrel::kWindowTwipsPerPixel};
}

class EmptyWindow : public QWidget {
 public:
  EmptyWindow() { setFixedSize(windowSize()); }
};

// The smallest window that shows text: what any window with a caption pays
// for the font system's first use.
class LabelWindow : public EmptyWindow {
 public:
  LabelWindow() { new QLabel(QStringLiteral("Kodrel"), this); }
};

// CPU time of this process, in seconds: the machine is shared, so wall
// time would measure the neighbours too.
double processSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Builds a window, shows it and processes events up to its first paint.
template <class Window>
void showUntilPainted() {
  Window window;
  PaintWatcher watcher(window);
  window.show();
  while (!watcher.painted()) QCoreApplication::processEvents();
}

// Start-up of a process that shows one window and ends at its first paint:
// this executable again, with --first-paint=<kind>. Measured as the child's
// CPU time.
void startUp(benchmark::State& state, const char* kind) {
  const std::string argument = std::string("--first-paint=") + kind;
  for (auto _ : state) {
    char* const arguments[] = {const_cast<char*>("window_bench"),
                               const_cast<char*>(argument.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, arguments, environ) != 0) {
      state.SkipWithError("cannot start a child process");
      return;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || status != 0) {
      state.SkipWithError("the child process failed");
      return;
    }
    const auto seconds = [](const timeval& time) {
      return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
    };
    state.SetIterationTime(seconds(usage.ru_utime) + seconds(usage.ru_stime));
  }
}

// Window construction up to the first paint inside this process, where Qt
// is already started.
template <class Window>
void construct(benchmark::State& state) {
  for (auto _ : state) {
    const double start = processSeconds();
    showUntilPainted<Window>();
    state.SetIterationTime(processSeconds() - start);
  }
}

QString longText() {
  const QString pattern = QStringLiteral("Kodrel convertit exactement. ");
  QString text;
  while (text.size() < kTextLength) text += pattern;
  return text.left(kTextLength);
}

void convertInWindow(benchmark::State& state) {
  kodrel::MainWindow window;
  window.show();
  QCoreApplication::processEvents();
  window.findChild<QLineEdit*>(QStringLiteral("txtValeur0"))->setText(longText());
  for (auto _ : state) {
    window.runCommand(kodrel::Command::convert);
    window.repaint();
  }
}

// The same display work without the window: four bare boxes in the window's
// font and geometry, the source text in the first; each round gives the
// three others the Convert command's results and repaints. With
// `showStart`, the boxes then show the start of their texts, as the window
// does; otherwise they keep Qt's default, the end.
void convertInBareBoxes(benchmark::State& state, bool showStart) {
  const QString source = longText();
  std::array<QString, 3> results;
  for (int target = 1; target < 4; ++target) {
    results[static_cast<std::size_t>(target - 1)] = QString::fromStdU16String(
        kodrel::convertValue(source.toStdU16String(), kodrel::characterText, target, {}));
  }
  QWidget window;
  window.setFixedSize(windowSize());
  window.setFont(kodrel::MainWindow().font());
  std::array<QLineEdit*, 4> boxes{};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const kodrel::ControlPlace& place =
        kodrel::control(kodrel::ControlKind::valueBox, static_cast<int>(i)).place;
    constexpr int scale = kodrel::kWindowTwipsPerPixel;
    boxes[i] = new QLineEdit(&window);
    boxes[i]->setMaxLength(std::numeric_limits<int>::max());
    boxes[i]->setGeometry(place.left / scale, place.top / scale, place.width / scale,
                          place.height / scale);
  }
  boxes[0]->setText(source);
  window.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    for (std::size_t i = 0; i < results.size(); ++i) {
      boxes[i + 1]->setText(results[i]);
      if (showStart) boxes[i + 1]->setCursorPosition(0);
    }
    window.repaint();
  }
}

// Prints the usual table and keeps each benchmark's best time for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min") {
        best_[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The ratio of the best times: of the manual time when `manualTime`, of the
  // CPU time otherwise.
  void printRatio(const char* what, const std::string& ours, const std::string& plain,
                  bool manualTime, double target) const {
    const auto time = [&](const std::string& name) {
      const Best& best = best_.at(name);
      return manualTime ? best.manual : best.cpu;
    };
    if (!best_.count(ours) || !best_.count(plain)) return;
    const double ratio = time(ours) / time(plain);
    std::printf("%s: %.2fx (target %.1fx) %s\n", what, ratio, target,
                ratio <= target ? "met" : "NOT met");
  }

 private:
  struct Best {
    double manual;
    double cpu;
  };
  std::map<std::string, Best> best_;
};

double smallest(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

// Ten repetitions of which only the best is reported, timed on the whole
// process's CPU.
benchmark::internal::Benchmark* bestOfTen(benchmark::internal::Benchmark* benchmark) {
  return benchmark->Unit(benchmark::kMillisecond)
      ->MeasureProcessCPUTime()
      ->Repetitions(10)
      ->ComputeStatistics("min", smallest)
      ->ReportAggregatesOnly(true);
}

void registerBenchmarks() {
  const auto manual = [](benchmark::internal::Benchmark* benchmark) {
    bestOfTen(benchmark)->UseManualTime();
  };
  manual(benchmark::RegisterBenchmark("startup/empty_window", startUp, "empty"));
  manual(benchmark::RegisterBenchmark("startup/label_window", startUp, "label"));
  manual(benchmark::RegisterBenchmark("startup/kodrel_window", startUp, "kodrel"));
  manual(benchmark::RegisterBenchmark("construct/empty_window", construct<EmptyWindow>));
  manual(benchmark::RegisterBenchmark("construct/kodrel_window", construct<kodrel::MainWindow>));
  for (const bool showStart : {false, true}) {
    bestOfTen(benchmark::RegisterBenchmark(
        showStart ? "convert/bare_line_edits_showing_start" : "convert/bare_line_edits_showing_end",
        convertInBareBoxes, showStart));
  }
  bestOfTen(benchmark::RegisterBenchmark("convert/kodrel_window", convertInWindow));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QByteArray firstPaint = argc == 2 ? QByteArray(argv[1]) : QByteArray();
  if (firstPaint.startsWith("--first-paint=")) {
    QApplication application(argc, argv);
    if (firstPaint.endsWith("=kodrel")) {
      showUntilPainted<kodrel::MainWindow>();
    } else if (firstPaint.endsWith("=label")) {
      showUntilPainted<LabelWindow>();
    } else {
      showUntilPainted<EmptyWindow>();
    }
    return 0;
  }

  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Fonts, styles and the backing store are loaded once, before any timing.
  showUntilPainted<kodrel::MainWindow>();
  registerBenchmarks();

  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("start-up, Kodrel window / empty window", "startup/kodrel_window",
                      "startup/empty_window", true, 1.2);
  reporter.printRatio("start-up, Kodrel window / window with one label", "startup/kodrel_window",
                      "startup/label_window", true, 1.2);
  reporter.printRatio("Convert of 32,766 characters, Kodrel window / bare QLineEdits",
                      "convert/kodrel_window", "convert/bare_line_edits_showing_start", false, 1.3);
  benchmark::Shutdown();
  return 0;
}
