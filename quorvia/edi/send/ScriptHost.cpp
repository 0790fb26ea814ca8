// Runs a login script of scripts.txt in a sandboxed Lua state whose only way to the line is the `Comm`
// object.
#include "quorvia/edi/send/ScriptHost.h"

#include "platform/messages/MessageService.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace {

// Loads the script text into a fresh Lua state for each run, executes it once so that its
// functions exist, then calls the one asked for and narrows its result to 16 bits. While the
// script runs, Lua comes back here through the metatable of `Comm` and through the count hook.
// Both find the run's RunState under this registry key, so Call stores it before the hook is set
// and before script code runs. Errors raised on the way unwind to the protected calls in Call,
// which turn them into one message.
constexpr const char* HostKey = "qv.scripthost";
// Serves both as the hook's interval and as the amount it adds, so the two must stay equal. The
// limit therefore acts in steps: a limit of 2500 stops the script at the third hook, at 3000.
constexpr int HookEvery = 1000;

// Lives on the stack of Call and must outlast the Lua state, because lua_close still frees its
// blocks through cappedAllocate. `stopped` points at the host's own flag, so a stop during the run
// is seen.
struct RunState {
    qv::comm::Comm* comm = nullptr;
    const bool* stopped = nullptr;
    std::uint64_t instructions = 0;
    std::uint64_t instructionLimit = 0;
    std::size_t used = 0;
    std::size_t memoryLimit = 0;
};

void* cappedAllocate(void* user, void* block, std::size_t oldSize, std::size_t newSize) {
    auto* state = static_cast<RunState*>(user);
    // For a new block Lua passes the kind of object here instead of a size; counting it would
    // spoil `used`.
    if (block == nullptr) oldSize = 0;
    if (newSize == 0) {
        std::free(block);
        state->used -= oldSize;
        return nullptr;
    }
    // Only growth can be refused, since Lua counts on shrinking to succeed. With 900 used of 1000,
    // growing a block from 100 to 250 would need 1050 and gives null; the old block stays valid
    // and counted.
    if (newSize > oldSize && state->used + (newSize - oldSize) > state->memoryLimit) return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown != nullptr) state->used = state->used - oldSize + newSize;
    return grown;
}

RunState& runState(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, HostKey);
    auto* state = static_cast<RunState*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return *state;
}

// luaL_error does not return, so keepAlive runs only while the script may go on. The hook also
// reaches loops that never touch `Comm`, which checkStopped cannot.
void countHook(lua_State* L, lua_Debug*) {
    RunState& state = runState(L);
    state.instructions += HookEvery;
    if (*state.stopped || state.comm->cancelled()) luaL_error(L, "the script was stopped");
    if (state.instructions > state.instructionLimit) {
        luaL_error(L, "the script ran too long and was stopped");
    }
    if (state.comm->keepAlive) state.comm->keepAlive();
}

// Comm.X(...) and Comm:X(...) both work: a first argument that is Comm itself is skipped.
int firstArgument(lua_State* L) {
    // Comm.Dial("555") gives 1 and Comm:Dial("555") gives 2. The table test comes first because
    // strings have a metatable too, and lua_getmetatable pushes something only when it succeeds,
    // hence the pop on that branch alone.
    return lua_istable(L, 1) && lua_getmetatable(L, 1) ? (lua_pop(L, 1), 2) : 1;
}

void checkStopped(lua_State* L) {
    RunState& state = runState(L);
    if (*state.stopped || state.comm->cancelled()) luaL_error(L, "the script was stopped");
}

int commDial(lua_State* L) {
    checkStopped(L);
    const char* number = luaL_checkstring(L, firstArgument(L));
    lua_pushboolean(L, runState(L).comm->Dial(number));
    return 1;
}

// Has no stop check, unlike its neighbours, so hanging up still reaches the line after a stop.
int commHangUp(lua_State* L) {
    lua_pushboolean(L, runState(L).comm->HangUp());
    return 1;
}

int commWaitFor(lua_State* L) {
    checkStopped(L);
    const int first = firstArgument(L);
    std::vector<std::string> texts;
    for (int i = first; i <= lua_gettop(L) && texts.size() < qv::comm::Comm::MaxWaitTexts; ++i) {
        // A nil becomes an empty text so that the later texts keep their positions; arguments
        // beyond MaxWaitTexts are ignored.
        texts.push_back(lua_isnil(L, i) ? std::string() : luaL_checkstring(L, i));
    }
    const std::string arrived = runState(L).comm->WaitFor(texts);
    lua_pushlstring(L, arrived.data(), arrived.size());
    return 1;
}

int commSend(lua_State* L) {
    checkStopped(L);
    std::size_t size = 0;
    const char* text = luaL_checklstring(L, firstArgument(L), &size);
    runState(L).comm->Send(std::string_view(text, size));
    return 0;
}

// The `Comm` table itself is empty, so ordinary reads of a member end up here. An unknown name
// raises an error, where a plain table would quietly give nil.
int commIndex(lua_State* L) {
    const std::string key = luaL_checkstring(L, 2);
    if (key == "Timeout") {
        lua_pushinteger(L, runState(L).comm->Timeout());
        return 1;
    }
    static const luaL_Reg methods[] = {
        {"Dial", commDial}, {"HangUp", commHangUp}, {"WaitFor", commWaitFor}, {"Send", commSend}};
    for (const luaL_Reg& method : methods) {
        if (key == method.name) {
            lua_pushcfunction(L, method.func);
            return 1;
        }
    }
    return luaL_error(L, "Comm has no member '%s'", key.c_str());
}

int commNewIndex(lua_State* L) {
    const std::string key = luaL_checkstring(L, 2);
    if (key != "Timeout") return luaL_error(L, "Comm.%s cannot be set", key.c_str());
    const lua_Integer value = luaL_checkinteger(L, 3);
    // Clamped before the cast, as a Lua integer is wider than int: 5000000000 becomes 86400000 (a
    // day in milliseconds) and -5 becomes 0.
    runState(L).comm->Timeout(static_cast<int>(std::clamp<lua_Integer>(value, 0, 24 * 60 * 60 * 1000)));
    return 0;
}

void openSandbox(lua_State* L) {
    static const luaL_Reg libraries[] = {{LUA_GNAME, luaopen_base},
                                         {LUA_STRLIBNAME, luaopen_string},
                                         {LUA_TABLIBNAME, luaopen_table},
                                         {LUA_MATHLIBNAME, luaopen_math},
                                         {LUA_UTF8LIBNAME, luaopen_utf8}};
    for (const luaL_Reg& library : libraries) {
        luaL_requiref(L, library.name, library.func, 1);
        // luaL_requiref leaves a copy of the library on the stack.
        lua_pop(L, 1);
    }
    // Nothing that reaches files, loads code or looks behind the sandbox.
    for (const char* name : {"dofile", "loadfile", "load", "require", "collectgarbage", "print"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    lua_getglobal(L, LUA_STRLIBNAME);
    lua_pushnil(L);
    lua_setfield(L, -2, "dump");
    lua_pop(L, 1);

    lua_newtable(L);                 // Comm: an empty table whose members are its metatable's
    lua_newtable(L);
    lua_pushcfunction(L, commIndex);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, commNewIndex);
    lua_setfield(L, -2, "__newindex");
    // Makes getmetatable(Comm) return false and setmetatable fail in the script; the C call in
    // firstArgument is not affected.
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "Comm");
}

std::string sourceLine(const std::string& source, int line) {
    std::istringstream lines(source);
    std::string text;
    for (int i = 1; std::getline(lines, text); ++i) {
        if (i == line) {
            if (!text.empty() && text.back() == '\r') text.pop_back();
            return text;
        }
    }
    return {};
}

}  // namespace

std::string ScriptErrorMessage(const std::string& engineText, const std::string& source) {
    // Lua gives "scripts.txt:12: text"; a run-time error outside the file has no line.
    int line = 0;
    std::string text = engineText;
    const std::size_t colon = engineText.find(':');
    if (colon != std::string::npos) {
        const std::size_t next = engineText.find(':', colon + 1);
        if (next != std::string::npos) {
            const std::string number = engineText.substr(colon + 1, next - colon - 1);
            if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) {
                line = std::atoi(number.c_str());
                text = engineText.substr(next + 1);
                if (!text.empty() && text.front() == ' ') text.erase(0, 1);
            }
        }
    }
    char position[64];
    std::snprintf(position, sizeof position, "(Line: %d, Column: %d)", line, 0);
    return "Script error in scripts.txt\r\n" + text + "\r\n" + position + "\r\n" + sourceLine(source, line);
}

ScriptHost::ScriptHost(qv::comm::Comm& comm) : comm_(comm) {}

// Call does not clear the flag, so it holds for later runs of this host as well.
void ScriptHost::stop() {
    stopped_ = true;
    comm_.cancel();
}

// Each failure shows its message here and returns -1, which is also what a script's `true` gives.
std::int16_t ScriptHost::Call(const std::filesystem::path& scriptFile, const std::string& function,
                              const std::vector<std::string>& arguments) {
    std::ifstream in(scriptFile, std::ios::binary);
    if (!in) {
        // Copied at once, before another library call can overwrite errno.
        const int cause = errno;
        char text[1024];
        std::snprintf(text, sizeof text, "Can't open file %s, error = %u\n", scriptFile.string().c_str(),
                      static_cast<unsigned>(cause));
        qv::messages().inform(text, "", qv::MessageIcon::Error);
        return -1;
    }
    std::ostringstream whole;
    whole << in.rdbuf();
    const std::string source = whole.str();

    // Each run starts from this timeout, whatever an earlier script had set.
    comm_.Timeout(5000);
    RunState state;
    state.comm = &comm_;
    state.stopped = &stopped_;
    state.instructionLimit = instructionLimit;
    state.memoryLimit = memoryLimit;
    lua_State* L = lua_newstate(cappedAllocate, &state);
    if (L == nullptr) {
        qv::messages().inform("The script engine could not start.", "", qv::MessageIcon::Error);
        return -1;
    }
    lua_pushlightuserdata(L, &state);
    lua_setfield(L, LUA_REGISTRYINDEX, HostKey);
    lua_sethook(L, countHook, LUA_MASKCOUNT, HookEvery);

    // Takes the message as a finished string, because text from lua_tostring belongs to the state
    // closed here.
    auto fail = [&](const std::string& message) -> std::int16_t {
        qv::messages().inform(message, "", qv::MessageIcon::Error);
        lua_close(L);
        return -1;
    };
    // Protected: a failing library open (no memory) is an error like any other.
    lua_pushcfunction(L, [](lua_State* S) {
        openSandbox(S);
        return 0;
    });
    if (lua_pcall(L, 0, 0, 0) != LUA_OK) return fail(ScriptErrorMessage(lua_tostring(L, -1), source));
    // Text only: a precompiled chunk is refused.
    if (luaL_loadbufferx(L, source.data(), source.size(), "=scripts.txt", "t") != LUA_OK ||
        lua_pcall(L, 0, 0, 0) != LUA_OK) {
        return fail(ScriptErrorMessage(lua_tostring(L, -1), source));
    }
    if (lua_getglobal(L, function.c_str()) != LUA_TFUNCTION) {
        return fail(ScriptErrorMessage("scripts.txt:0: the script has no function " + function + ".", source));
    }
    for (const std::string& argument : arguments) lua_pushlstring(L, argument.data(), argument.size());
    if (lua_pcall(L, static_cast<int>(arguments.size()), 1, 0) != LUA_OK) {
        // A script can raise a value that is not text, such as a table; lua_tostring then gives
        // null.
        const char* text = lua_tostring(L, -1);
        return fail(ScriptErrorMessage(text != nullptr ? text : "the script failed", source));
    }
    std::int64_t value = 0;
    if (lua_isboolean(L, -1)) {
        value = lua_toboolean(L, -1) ? -1 : 0;
    } else if (lua_isnil(L, -1)) {
        value = 0;
    } else {
        int isNumber = 0;
        const lua_Number number = lua_tonumberx(L, -1, &isNumber);
        if (!isNumber || !std::isfinite(number)) {
            return fail(ScriptErrorMessage("scripts.txt:0: " + function + " returned no number.", source));
        }
        lua_Integer whole = 0;
        // Integers are taken as they are; floats and numeric strings are first reduced by fmod so
        // that the conversion stays in range without changing the low 16 bits: 65538.4 becomes
        // 2.4, then 2.
        value = lua_isinteger(L, -1) ? lua_tointeger(L, -1)
                : lua_numbertointeger(std::round(std::fmod(number, 65536.0)), &whole) ? whole
                                                                                       : 0;
    }
    lua_close(L);
    // Keeps the low 16 bits and reads them as signed: 40000 returns -25536 and 65535 returns -1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(value) & 0xFFFFu));
}
