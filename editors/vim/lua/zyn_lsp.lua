-- Starts zyn-lsp with Neovim's built-in client for every ZYN buffer. In init.lua:
--   require("zyn_lsp").setup()            -- or setup({ cmd = { "/path/to/zyn-lsp" } })
local M = {}

-- The folder of the game: the nearest folder upwards that holds a .ZYN file.
local function game_root(path)
  local dir = vim.fn.fnamemodify(path, ":p:h")
  for _ = 1, 3 do
    if #vim.fn.glob(dir .. "/*.[zZ][yY][nN]", false, true) > 0 then return dir end
    local parent = vim.fn.fnamemodify(dir, ":h")
    if parent == dir then break end
    dir = parent
  end
  return vim.fn.fnamemodify(path, ":p:h")
end

function M.setup(opts)
  opts = opts or {}
  local cmd = opts.cmd or { "zyn-lsp" }
  local clients = {}
  vim.api.nvim_create_autocmd("FileType", {
    pattern = "zyn",
    callback = function(args)
      local root = game_root(vim.api.nvim_buf_get_name(args.buf))
      if vim.lsp.start then  -- Neovim 0.8 and later
        vim.lsp.start({ name = "zyn-lsp", cmd = cmd, root_dir = root }, { bufnr = args.buf })
        return
      end
      if not clients[root] then
        clients[root] = vim.lsp.start_client({ name = "zyn-lsp", cmd = cmd, root_dir = root })
      end
      if clients[root] then vim.lsp.buf_attach_client(args.buf, clients[root]) end
    end,
  })
end

return M
