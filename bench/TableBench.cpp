/*
 * Times one scroll step together with its rendered frame in a table of 100 or 10000 text rows. A
 * minimal controller supplies the rows, a test device shows it, and a sweeping offset moves the
 * table before each frame. Setting up the device and the table stays outside the timed loop.
 */
#include "Scenes.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/tables/TableViewController.h"
#include "support/device/TestDevice.h"

#include <benchmark/benchmark.h>

namespace {

using namespace support;

class TextRows final : public TableViewController {
public:
    explicit TextRows(int count) : _count(count) {}

    int tableViewNumberOfRowsInSection(const Ref<TableView>&, int) override { return _count; }

    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& table, IndexPath indexPath) override
    {
        auto cell = table->dequeueReusableCellWithIdentifier("row");
        if (!cell)
            cell = make<TableViewCell>(TableViewCellStyle::Default, "row");
        // A reused cell may still carry the text of another row, so the text is set on both paths.
        cell->textLabel()->setText("Meeting number " + std::to_string(indexPath.row));
        return cell;
    }

private:
    int _count;
};

/// One frame of scrolling, from the middle of the table to either end and back.
void table_scroll(benchmark::State& state)
{
    TestDevice device;
    const auto rows = make<TextRows>(static_cast<int>(state.range(0)));
    device.show(Ref<ViewController>(rows));
    vesprane::SweepingOffset offset(*rows->tableView());
    for (auto _ : state) {
        offset.step();
        benchmark::DoNotOptimize(device.application().renderFrame());
    }
}
BENCHMARK(table_scroll)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
