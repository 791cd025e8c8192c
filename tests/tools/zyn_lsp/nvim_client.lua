-- Neovim as a real client of zyn-lsp, run headless by editors_test.cpp: the shipped configuration from
-- editors/vim starts the server; the checks print "ok ..." or "FAIL ..." lines and the script quits.
-- The environment names the editors/vim folder, the zyn-lsp program and the game folder.
local vim_dir, server, game = os.getenv("ZYN_VIM_DIR"), os.getenv("ZYN_LSP"), os.getenv("ZYN_GAME")
vim.opt.runtimepath:prepend(vim_dir)
vim.cmd("filetype plugin on")
vim.cmd("syntax on")
require("zyn_lsp").setup({ cmd = { server } })

local failures = 0
local function check(ok, what)
  if not ok then failures = failures + 1 end
  io.stdout:write((ok and "ok " or "FAIL ") .. what .. "\n")
end

local function attached()
  return vim.wait(10000, function() return #vim.lsp.get_active_clients({ bufnr = 0 }) > 0 end, 20)
end

-- A game with a misspelt label: the fault arrives underlined at its line and column.
vim.cmd("edit " .. game .. "/BROKEN.ZYN")
check(vim.bo.filetype == "zyn", "the file type is zyn")
check(attached(), "the server is attached")
local got = vim.wait(10000, function() return #vim.diagnostic.get(0) > 0 end, 20)
local diagnostics = vim.diagnostic.get(0)
check(got and diagnostics[1].lnum == 6 and diagnostics[1].col == 9,
      "the misspelt label's diagnostic is at line 7, column 10: " .. vim.inspect(diagnostics))

-- Go to definition from a label reference in the command lands on the defining line.
vim.api.nvim_win_set_cursor(0, { 10, 13 })
vim.lsp.buf.definition()
local jumped = vim.wait(10000, function() return vim.api.nvim_win_get_cursor(0)[1] == 1 end, 20)
check(jumped, "go to definition lands on line 1: now at " .. vim.inspect(vim.api.nvim_win_get_cursor(0)))

-- The example game: an outline and no diagnostics.
vim.cmd("edit " .. game .. "/BRACKEN.ZYN")
check(attached(), "the server is attached to the example")
local answers = vim.lsp.buf_request_sync(0, "textDocument/documentSymbol",
                                         { textDocument = vim.lsp.util.make_text_document_params() }, 10000)
local symbols = 0
for _, answer in pairs(answers or {}) do symbols = symbols + #(answer.result or {}) end
check(symbols > 20, "the example has an outline: " .. symbols .. " symbols")
check(#vim.diagnostic.get(0) == 0, "the example has no diagnostics: " .. vim.inspect(vim.diagnostic.get(0)))

io.stdout:write(failures == 0 and "all passed\n" or "failed\n")
vim.cmd(failures == 0 and "qall!" or "cquit!")
