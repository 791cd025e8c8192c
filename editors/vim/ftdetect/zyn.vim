" ZYN game sources: the main .ZYN file, its include files and the standard message file.
autocmd BufNewFile,BufRead *.zyn,*.ZYN setfiletype zyn
autocmd BufNewFile,BufRead *.inc,*.INC,*.std,*.STD
      \ if getline(1, 40)->join("\n") =~? '\v(^|\n)\s*(ROOM|NOUN|CREATURE|COMMAND|MESSAGE|STANDARD)\s' |
      \   setfiletype zyn |
      \ endif
