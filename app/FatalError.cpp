/*
 * Turns a caught exception into a list of faults and reports it. ReportFatalError logs each fault
 * before it tries to draw anything, so the reasons are kept even when the error screen itself
 * fails.
 */
#include "app/FatalError.h"

#include "app/CommandLine.h"
#include "app/ErrorScreen.h"
#include "engine/platform/Log.h"
#include "engine/resource/DataError.h"

#include <exception>

namespace app {

std::string Fault::Line() const {
    std::string line = file;
    // Empty parts bring no separator: without a place the line reads "file: what", and a reason
    // alone stands by itself.
    for (const std::string* part : {&place, &what}) {
        if (part->empty()) continue;
        if (!line.empty()) line += ": ";
        line += *part;
    }
    return line;
}

Fault Fault::Of(const engine::DataError& error) {
    return {error.file(), error.pointer(), error.fault()};
}

std::vector<Fault> FaultsOf(std::exception_ptr error) {
    try {
        // DataError is tried first because the handler for std::exception keeps only the message,
        // without file and place.
        std::rethrow_exception(error);
    } catch (const engine::DataError& e) {
        return {Fault::Of(e)};
    } catch (const std::exception& e) {
        return {{"", "", e.what()}};
    } catch (...) {
        return {{"", "", "an unknown error"}};
    }
}

int ReportFatalError(const std::vector<Fault>& faults, const CommandLine& options) {
    try {
        for (const Fault& fault : faults) engine::Log::Error(fault.Line());
        const ErrorScreen screen(faults);
        if (!options.headless) {
            screen.ShowInWindow(options.screenshot);
        } else if (!options.screenshot.empty() && !screen.WritePicture(options.screenshot)) {
            engine::Log::Error("cannot write the error screen to " + options.screenshot);
        }
    } catch (const std::exception& e) {
        // The log already has the faults; there is nothing left to show them with.
        engine::Log::Error(std::string("cannot show the error screen: ") + e.what());
    } catch (...) {
        engine::Log::Error("cannot show the error screen");
    }
    // The result is 1 whether or not the screen could be shown.
    return 1;
}

}  // namespace app
