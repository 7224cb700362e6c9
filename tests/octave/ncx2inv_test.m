## kelvaro_ncx2inv.mex beside its help file: the help file's own tests, the
## identifiers its help names, and both forms of the reference table
## (scripts/make_quantile_references.py) through the host.

%!test
%! [~, ~, extension] = fileparts (which ("kelvaro_ncx2inv"));
%! assert (extension, ".mex");
%! assert (test ("kelvaro_ncx2inv", "quiet", stdout));

%!test
%! text = get_help_text ("kelvaro_ncx2inv");
%! identifiers = {"nargin", "nargout", "pType", "dfType", "deltaType", ...
%!                "sizeMismatch", "option", "notBuilt"};
%! for n = 1:numel (identifiers)
%!   assert (! isempty (strfind (text, ["kelvaro:" identifiers{n}])));
%! endfor

%!test
%! ## str2double rounds each number correctly, where textscan's %f may
%! ## not (it reads 0.001 as 0.0010000000000000002).
%! lines = strsplit (fileread (getenv ("KELVARO_QUANTILE_REFERENCES")), "\n");
%! lines = lines(! cellfun (@isempty, lines) & ! strncmp (lines, "#", 1));
%! fields = regexp (lines, " ", "split");
%! fields = vertcat (fields{:});
%! upper = strcmp (fields(:, 1), "upper");
%! numbers = str2double (fields(:, 2:6));
%! [p, df, delta, expected, density] = num2cell (numbers, 1){:};
%! x = zeros (size (p));
%! x(! upper) = kelvaro_ncx2inv (p(! upper), df(! upper), delta(! upper));
%! x(upper) = kelvaro_ncx2inv (p(upper), df(upper), delta(upper), "upper");
%! tail_p = p;
%! tail_p(! upper) = min (p(! upper), 1 - p(! upper));
%! tolerance = 2e-14 * tail_p ./ density + 4 * eps (expected);
%! assert (abs (x - expected) <= tolerance);
